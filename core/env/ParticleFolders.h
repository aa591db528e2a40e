// The particle folder table: image folders that effects name by their index.
#pragma once

#include <cstdint>
#include <string>

// The game's folders, in the order the game registers them.
constexpr int32_t kSparkleFolder = 0;
constexpr int32_t kFire1Folder = 1;
constexpr int32_t kSmoke1Folder = 2;
// The fire ball's trail: an effect names its folder only by index, so the trail's
// own images need an entry of their own.
constexpr int32_t kFireballFolder = 3;

// Appends NAME with a trailing "\" when it lacks one; an empty name is ignored.
void AddParticleFolder(const std::string& name);
// The four folders above, in their order.
void AddGameParticleFolders();
// The folder at INDEX, or null when the table has none there.
const std::string* ParticleFolder(int32_t index);
int32_t ParticleFolderCount();
void ClearParticleFolders();
