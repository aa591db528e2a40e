// The space background: twinkling stars and planets on ellipses, two of them with moons.
#pragma once

#include <array>
#include <string>

#include "Environment.h"
#include "GameSkin.h"

class SpaceEnvironment : public Environment {
 public:
  static constexpr int kStars = 16;
  static constexpr int kPlanets = 8;

  struct Star {
    GameAnim anim;
    int32_t x = 0;
    int32_t y = 0;
  };

  struct Planet {
    std::string image;
    bool present = false;  // the image could be had at set-up
    int32_t width = 0;
    int32_t height = 0;
    double cx = 0, cy = 0;
    double rx = 0, ry = 0;
    double angle = 0;
    double speed = 0;  // radians per step
    double X() const;
    double Y() const;
  };

  explicit SpaceEnvironment(GameMap* map);

  void Init() override;
  void Update() override;
  void Draw() override;

  const std::array<Star, kStars>& Stars() const { return stars_; }
  const std::array<Planet, kPlanets>& Planets() const { return planets_; }

 private:
  void PlaceStar(Star& star);
  void CentreMoons();

  std::array<Star, kStars> stars_;
  std::array<Planet, kPlanets> planets_;
};
