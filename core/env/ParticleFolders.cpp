// The particle folder table, filled once at start-up.
#include "ParticleFolders.h"

#include <vector>

namespace {
// Keeps one process-wide list in which a folder's index is simply its position, so
// AddGameParticleFolders must start from an empty table for the named constants to match.
std::vector<std::string>& Folders() {
  static std::vector<std::string> folders;
  return folders;
}
}  // namespace

void AddParticleFolder(const std::string& name) {
  if (name.empty()) return;
  Folders().push_back(name.back() == '\\' ? name : name + "\\");
}

void AddGameParticleFolders() {
  AddParticleFolder("Data\\Images\\Particles\\Sparkle\\");
  AddParticleFolder("Data\\Images\\Particles\\Fire1\\");
  AddParticleFolder("Data\\Images\\Particles\\Smoke1\\");
  AddParticleFolder("Data\\Images\\Particles\\Fireball\\");
}

const std::string* ParticleFolder(int32_t index) {
  if (index < 0 || index >= ParticleFolderCount()) return nullptr;
  // Points into the vector, so adding or clearing folders can invalidate it; copy the string to
  // keep it.
  return &Folders()[static_cast<size_t>(index)];
}

int32_t ParticleFolderCount() { return static_cast<int32_t>(Folders().size()); }

void ClearParticleFolders() { Folders().clear(); }
