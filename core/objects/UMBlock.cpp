// A block that travels to and fro on its own, or a set distance after each touch.
#include "UMBlock.h"

#include <algorithm>
#include <cstdlib>

#include "GameMap.h"
#include "PlayField.h"
#include "SettingsFile.h"

namespace {
// Whether a step from V to V + STEP may be taken in the band [LOW, HIGH]: inside it,
// or, for a block that stands outside, towards it.
bool StepAllowed(int32_t v, int32_t step, int32_t low, int32_t high) {
  const int32_t next = v + step;
  if (next >= low && next <= high) return true;
  if (v < low) return step > 0;
  if (v > high) return step < 0;
  return false;
}

// The step across the way of travel that brings V back into [LOW, HIGH]; 0 inside it.
int32_t TowardsBand(int32_t v, int32_t low, int32_t high) { return v < low ? 1 : v > high ? -1 : 0; }
}  // namespace

UMBlock::UMBlock(GameMap* owner)
    : Block(owner), properties(std::make_unique<MirroredPropertySet>(name)) {
  properties->SetProperty("MoveOnContact", "0");
  properties->SetProperty("VerticalMove", "0");
  properties->SetProperty("MoveDist", "0");
  properties->SetProperty("MoveDir", "0");
}

void UMBlock::LoadProperties(SettingsFile& file) {
  Block::LoadProperties(file);
  properties->SetProperty("VerticalMove", file.GetString("vertical_move", "0"));
  properties->SetProperty("MoveOnContact", file.GetString("move_on_contact", "0"));
  properties->SetProperty("MoveDist", file.GetString("move_dist", "0"));
  properties->SetProperty("MoveDir", file.GetString("move_dir", "0"));
}

void UMBlock::Save(EngineStream& stream) {
  Block::Save(stream);
  properties->Save(stream);
}

bool UMBlock::Load(EngineStream& stream) {
  const bool ok = Block::Load(stream);
  return properties->Load(stream) && ok;
}

void UMBlock::OnBallContact(Ball*, int32_t, int32_t) {
  PlayObjectSound(contactSound);
  if (properties->GetValue("MoveOnContact") == "1") {
    anchorX = x;
    anchorY = y;
  }
}

bool UMBlock::Think() {
  const int32_t distance = properties->GetInt("MoveDist", 0);
  const bool vertical = properties->GetValue("VerticalMove") != "0";
  const bool forward = properties->GetValue("MoveDir") != "0";
  const int32_t px = map ? map->MapToScreenX(x) : x, py = map ? map->MapToScreenY(y) : y;
  const bool advanced = anim->Advance();

  const int32_t sign = forward ? 1 : -1;
  int32_t dx = vertical ? 0 : sign, dy = vertical ? sign : 0;
  // A block placed outside its band heads back into it instead of turning on the
  // spot every step: along its way of travel by turning towards the band, across
  // it by stepping towards the band until it is inside.
  const bool allowed = vertical ? StepAllowed(py, dy, kTopBound, kBottomBound)
                                : StepAllowed(px, dx, gFieldMinX, gFieldMaxX);
  const int32_t across = vertical ? TowardsBand(px, gFieldMinX, gFieldMaxX) : TowardsBand(py, kTopBound, kBottomBound);

  if (properties->GetValue("MoveOnContact") == "1") {
    if (anchorX == kNoAnchor && anchorY == kNoAnchor) return advanced;
    if (std::max(std::abs(anchorX - x), std::abs(anchorY - y)) >= distance) {
      anchorX = anchorY = kNoAnchor;
      return advanced;
    }
  }
  if (across != 0) {
    MoveBy(vertical ? across : 0, vertical ? 0 : across);
    return advanced;
  }
  if (!allowed) {
    dx = -dx;
    dy = -dy;
    properties->SetProperty("MoveDir", properties->GetValue("MoveDir") == "1" ? "0" : "1");
  }
  MoveBy(dx, dy);
  return advanced;
}
