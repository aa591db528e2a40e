// The space background: stars that jump elsewhere after each twinkle, and planets with moons.
#include "SpaceEnvironment.h"

#include <cmath>

#include "GameUiServices.h"

namespace {

struct PlanetRow {
  double cx, cy, rx, ry, angle, speed;
};

// Planets 3 and 4 circle planet 8, planets 6 and 7 circle planet 2: their
// centres here are placeholders, replaced by the parent's position.
constexpr PlanetRow kPlanetRows[SpaceEnvironment::kPlanets] = {
    {130, 160, 50, 30, 0.7853981633975, 0.0010471975511966666},
    {400, 100, 20, 2, 1.570796326795, 0.0005711986642890909},
    {0, 0, 60, 40, 1.0471975511966667, 0.004487989505128571},
    {0, 0, 40, 60, -1.0471975511966667, 0.004487989505128571},
    {-200, 30, 350, 60, -1.570796326795, 0.0010471975511966666},
    {0, 0, 150, 60, 3.14159265359, 0.00314159265359},
    {0, 0, 140, 70, -6.28318530718, 0.00314159265359},
    {235, 240, 250, 40, -1.0471975511966667, 0.0010471975511966666},
};

constexpr const char* kStarSkin = "Data\\Images\\Env\\space\\star";

}  // namespace

double SpaceEnvironment::Planet::X() const { return cx + std::cos(angle) * rx; }
double SpaceEnvironment::Planet::Y() const { return cy + std::sin(angle) * ry; }

SpaceEnvironment::SpaceEnvironment(GameMap* map)
    : Environment("space", "Data\\Images\\Env\\space\\space.rgb", map) {}

void SpaceEnvironment::PlaceStar(Star& star) {
  star.x = Random(0, 600);
  star.y = Random(0, 300);
}

void SpaceEnvironment::Init() {
  if (Initialised()) return;
  Environment::Init();
  for (Star& star : stars_) {
    star.anim.Bind(kStarSkin);
    const int32_t frames = static_cast<int32_t>(star.anim.GetFrameCount());
    const int32_t frame = Random(0, frames - 1);
    star.anim.SetFrame(static_cast<uint32_t>(frame < 0 ? 0 : frame));
    PlaceStar(star);
  }
  for (int i = 0; i < kPlanets; ++i) {
    Planet& planet = planets_[i];
    const PlanetRow& row = kPlanetRows[i];
    planet.image = "Data\\Images\\Env\\space\\planet" + std::to_string(i + 1) + ".rgb";
    EngineSurface* surface = UiServices().GetSurface(planet.image);
    planet.present = surface != nullptr;
    const UiSize size = UiServices().SurfaceSize(surface);
    planet.width = size.width;
    planet.height = size.height;
    planet.cx = row.cx;
    planet.cy = row.cy;
    planet.rx = row.rx;
    planet.ry = row.ry;
    planet.angle = row.angle;
    planet.speed = row.speed;
  }
  // The parents are built from their rows first, so the moons stand right from
  // the first frame drawn.
  CentreMoons();
}

void SpaceEnvironment::CentreMoons() {
  const Planet& second = planets_[1];
  const Planet& eighth = planets_[7];
  for (int moon : {2, 3}) {
    planets_[moon].cx = eighth.X();
    planets_[moon].cy = eighth.Y();
  }
  for (int moon : {5, 6}) {
    planets_[moon].cx = second.X();
    planets_[moon].cy = second.Y();
  }
}

void SpaceEnvironment::Update() {
  Environment::Update();
  for (Star& star : stars_) {
    if (star.anim.Advance() && star.anim.frame == star.anim.firstFrame) PlaceStar(star);
  }
  for (Planet& planet : planets_) planet.angle += planet.speed;
  CentreMoons();
}

void SpaceEnvironment::Draw() {
  if (!Initialised()) return;
  Environment::Draw();
  for (Star& star : stars_) star.anim.Draw(star.x, star.y);
  for (const Planet& planet : planets_) {
    // A planet whose image was missing at set-up is not asked for again every frame.
    if (!planet.present) continue;
    const int32_t left = static_cast<int32_t>(planet.X() - (planet.width >> 1));
    const int32_t top = static_cast<int32_t>(planet.Y() - (planet.height >> 1));
    UiServices().DrawSprite(left, top, planet.image, true, false, 255);
  }
}
