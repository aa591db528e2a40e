// The colours every picture of the game shares: night-blue panels, steel frames, a warm gold accent.
#pragma once

#include "ArtCanvas.h"

namespace palette {
inline const Colour kPanelTop = Hex(0x1C2458);
inline const Colour kPanelBottom = Hex(0x0C0E2C);
inline const Colour kSteel = Hex(0x7888B4);
inline const Colour kSteelDark = Hex(0x2E3660);
inline const Colour kGold = Hex(0xECAA3C);
inline const Colour kGoldDark = Hex(0xAA5014);
inline const Colour kInk = Hex(0xF4F0E0);
inline const Colour kShadow = Hex(0x0A0C1E);

// Blocks: one colour per strength and kind, far enough apart to tell at a glance.
inline const Colour kRed = Hex(0xD83A34);
inline const Colour kOrange = Hex(0xF08A24);
inline const Colour kGreen = Hex(0x3CB44A);
inline const Colour kPurple = Hex(0x8A4CC8);
inline const Colour kTeal = Hex(0x2AA8B0);
inline const Colour kIron = Hex(0x8C96A4);
inline const Colour kBlue = Hex(0x2A7EEA);
inline const Colour kBrown = Hex(0x9A6A3A);
inline const Colour kYellow = Hex(0xF2D23C);

// Bonuses: the capsule says what it changes.
inline const Colour kShipBonus = Hex(0x2F8FE8);
inline const Colour kBallBonus = Hex(0x36B85A);
inline const Colour kPointsBonus = Hex(0xE8B830);
inline const Colour kSpecialBonus = Hex(0xA45CD8);
inline const Colour kDanger = Hex(0xD83A34);
}  // namespace palette
