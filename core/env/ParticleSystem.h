// The base of the particle effects: an image folder, a list of particles and where they start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GameMapEffect.h"
#include "Particle.h"
#include "ParticleSettings.h"

class ParticleSystem : public GameMapEffect {
 public:
  // The folder comes from the table when the settings name a valid entry, else
  // DEFAULTFOLDER.
  ParticleSystem(const ParticleSettings& settings, const std::string& defaultFolder);

  void Draw(GameMap* map) override;

  std::string folder;
  std::vector<Particle> particles;
  int32_t x, y;

 protected:
  // A particle at the emitter with the kind's common start: alpha flag from the
  // layer, key colour on, the folder's first image.
  Particle NewParticle() const;
  // Removes particle I when its life fell to 0 (clamping a negative life first);
  // true when it was removed, so the next particle now stands at I.
  bool RemoveIfDead(size_t i);
  // Finished once the list is empty after a think.
  void FinishWhenEmpty();

  // (DX, DY) turned by DEGREES, as the ball's vectors turn.
  static void Turn(double& dx, double& dy, int32_t degrees);
  // (DX, DY) scaled to LENGTH; a zero vector stays zero.
  static void Scale(double& dx, double& dy, double length);
  // The image of fading stage N (0 new, 1 to 3 fading) of the folder.
  std::string Stage(int n) const;
};
