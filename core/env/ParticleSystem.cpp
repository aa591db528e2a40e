// The shared rules of every particle effect: folder, placing, dying, finishing, drawing.
#include "ParticleSystem.h"

#include <cmath>

#include "EngineGeometry.h"
#include "ParticleFolders.h"

// Provides the steps that the particle kinds build on. A kind fills the list from NewParticle,
// aims each velocity with Turn and Scale, and in its think calls RemoveIfDead per index, then
// FinishWhenEmpty once.
ParticleSystem::ParticleSystem(const ParticleSettings& settings, const std::string& defaultFolder)
    : GameMapEffect(settings.argument), x(settings.x), y(settings.y) {
  if (const std::string* entry = ParticleFolder(settings.folderIndex)) folder = *entry;
  if (folder.empty()) folder = defaultFolder;
  particles.reserve(settings.count > 0 ? static_cast<size_t>(settings.count) : 0);
}

void ParticleSystem::Draw(GameMap* map) {
  for (const Particle& particle : particles) particle.Draw(map);
}

Particle ParticleSystem::NewParticle() const {
  Particle p;
  p.x = x;
  p.y = y;
  // Read at emission, so changing the layer later leaves existing particles as they were.
  p.alphaFlag = front;
  p.keyColour = true;
  p.image = Stage(0);
  return p;
}

bool ParticleSystem::RemoveIfDead(size_t i) {
  Particle& p = particles[i];
  if (p.life < 0.0) p.life = 0.0;
  // The exact comparison works because of the clamp: life 5 less decay 15 is -10, which becomes 0
  // and is removed.
  if (p.life != 0.0) return false;
  particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(i));
  return true;
}

void ParticleSystem::FinishWhenEmpty() {
  if (particles.empty()) finished = true;
}

void ParticleSystem::Turn(double& dx, double& dy, int32_t degrees) {
  const double a = DegToRad(degrees);
  const double c = std::cos(a), s = std::sin(a);
  // Both results are computed before either is stored, because ny still needs the old dx.
  const double nx = dx * c - dy * s;
  const double ny = dx * s + dy * c;
  dx = nx;
  dy = ny;
}

void ParticleSystem::Scale(double& dx, double& dy, double length) {
  const double current = std::sqrt(dx * dx + dy * dy);
  if (current == 0.0) return;
  dx = dx / current * length;
  dy = dy / current * length;
}

std::string ParticleSystem::Stage(int n) const { return folder + "0000" + std::to_string(n) + ".rgb"; }
