// The short-lived effects the play objects leave on the field.
#include "ObjectEffects.h"

namespace ObjectEffects {
namespace {
Listener* gListener = nullptr;
void Tell(const char* kind, int32_t x, int32_t y, const std::string& name = std::string()) {
  if (gListener) gListener->OnEffect(kind, x, y, name);
}
}  // namespace

void SetListener(Listener* listener) { gListener = listener; }

// The particle systems themselves are built beside the backgrounds; until they
// stand, the play objects' effects are only announced and the field shows none.
void Sparkle(GameMap*, int32_t x, int32_t y, double, double) { Tell("Sparkle", x, y); }
void FireTrail(GameMap*, int32_t x, int32_t y, double, double) { Tell("FireTrail", x, y); }
void Dust(GameMap*, int32_t x, int32_t y, double) { Tell("Dust", x, y); }
void Spark(GameMap*, int32_t x, int32_t y) { Tell("Spark", x, y); }
void Debris(GameMap*, int32_t x, int32_t y, const std::string& folder) { Tell("Debris", x, y, folder); }
void Flash(GameMap*, int32_t x, int32_t y, const std::string& skin, uint8_t, int32_t) { Tell("Flash", x, y, skin); }
}  // namespace ObjectEffects
