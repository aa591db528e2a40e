// The short-lived effects the play objects leave on the field, made from the particle systems.
#include "ObjectEffects.h"

#include "AnimEffect.h"
#include "DebrisEffect.h"
#include "FireParticles.h"
#include "GameMap.h"
#include "GameMapEffect.h"
#include "GameUiServices.h"
#include "ParticleFolders.h"
#include "SmokeParticles.h"
#include "SparkleParticles.h"

namespace ObjectEffects {
namespace {
// Turns events of play into single effects: each function fills in the settings, builds a particle
// system or animation and passes it to Add, which gives it to the map. The listener is told first,
// so it hears of an effect even when there is no map to show it. The listener pointer is shared by
// all the functions and is never deleted here.
Listener* gListener = nullptr;
void Tell(const char* kind, int32_t x, int32_t y, const std::string& name = std::string()) {
  if (gListener) gListener->OnEffect(kind, x, y, name);
}
// Takes over the effect in either case: without a map it is deleted at once, so callers must not
// touch it afterwards.
void Add(GameMap* map, GameMapEffect* effect) {
  if (map)
    map->Effects().Add(effect);
  else
    delete effect;
}
}  // namespace

// The pointer is kept until the next call, so a listener must be replaced or set to null before it
// is destroyed.
void SetListener(Listener* listener) { gListener = listener; }

void Sparkle(GameMap* map, int32_t x, int32_t y, double dx, double dy) {
  Tell("Sparkle", x, y);
  ParticleSettings s;
  s.x = x;
  s.y = y;
  s.folderIndex = kSparkleFolder;
  s.count = 5;
  s.directionX = dx;
  s.directionY = dy;
  Add(map, new SparkleParticles(s));
}

void FireTrail(GameMap* map, int32_t x, int32_t y, double dx, double dy) {
  Tell("FireTrail", x, y);
  EmitterSettings s;
  s.x = x;
  s.y = y;
  s.folderIndex = kFireballFolder;
  s.count = 1;
  s.directionX = dx;
  s.directionY = dy;
  s.startLife = 200;
  s.threshold1 = 180;
  s.threshold2 = 130;
  s.threshold3 = 80;
  s.decay = 15;
  s.spread = 15;
  auto* trail = new FireParticles(s);
  // Set before Add, which may delete the trail.
  trail->front = UiServices().DisplayUsesD3D();
  Add(map, trail);
}

// Uses the same particle class as FireTrail, but leaves the folder, life and decay at the defaults
// of EmitterSettings.
void Dust(GameMap* map, int32_t x, int32_t y, double dx) {
  Tell("Dust", x, y);
  EmitterSettings s;
  s.x = x;
  s.y = y;
  s.count = 5;
  s.directionX = dx;
  s.directionY = 0.0;
  Add(map, new FireParticles(s));
}

void Spark(GameMap* map, int32_t x, int32_t y) {
  Tell("Spark", x, y);
  SmokeSettings s;
  s.x = x;
  s.y = y;
  s.count = 1;
  s.directionX = 0.0;
  // Map y grows downwards, so -1 sends the spark up.
  s.directionY = -1.0;
  s.decay = 15;
  Add(map, new SmokeParticles(s));
}

void Debris(GameMap* map, int32_t x, int32_t y, const std::string& folder) {
  Tell("Debris", x, y, folder);
  AnimSpawnInfo info;
  info.x = x;
  info.y = y;
  info.name = folder;
  Add(map, new DebrisEffect(info));
}

void Flash(GameMap* map, int32_t x, int32_t y, const std::string& skin, uint8_t fadeStep, int32_t interval) {
  Tell("Flash", x, y, skin);
  AnimSpawnInfo info;
  info.x = x;
  info.y = y;
  info.name = skin;
  auto* flash = new AnimEffect(info);
  flash->fadeStep = fadeStep;
  // Zero counts as a real interval; only negative values keep the skin's own. The test also keeps
  // -1 from turning into a huge unsigned number.
  if (interval >= 0) flash->anim.interval = static_cast<uint32_t>(interval);
  Add(map, flash);
}
}  // namespace ObjectEffects
