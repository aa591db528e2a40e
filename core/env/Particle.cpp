// Drawing a particle, and the sizes of the particle images, missing ones remembered.
#include "Particle.h"

#include <unordered_map>

#include "GameMap.h"
#include "GameUiServices.h"

namespace {

constexpr int32_t kMissing = -1;

std::unordered_map<std::string, UiSize>& Sizes() {
  static std::unordered_map<std::string, UiSize> sizes;
  return sizes;
}

// The image's size, or a width of kMissing when it can't be had.
UiSize ImageSize(const std::string& image) {
  auto& sizes = Sizes();
  auto it = sizes.find(image);
  if (it != sizes.end()) return it->second;
  GameUiServices& ui = UiServices();
  EngineSurface* surface = ui.GetSurface(image);
  const UiSize size = surface ? ui.SurfaceSize(surface) : UiSize{kMissing, kMissing};
  sizes.emplace(image, size);
  return size;
}

}  // namespace

void Particle::Draw(GameMap* map) const {
  if (image.empty() || !map) return;
  const UiSize size = ImageSize(image);
  if (size.width == kMissing) return;
  const int32_t sx = map->MapToScreenX(static_cast<int32_t>(x)) - size.width / 2;
  const int32_t sy = map->MapToScreenY(static_cast<int32_t>(y)) - size.height / 2;
  UiServices().DrawSprite(sx, sy, image, keyColour, alphaFlag, alpha);
}

void ForgetParticleImages() { Sizes().clear(); }
