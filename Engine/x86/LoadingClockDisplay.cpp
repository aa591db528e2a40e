// The loading clock's view of the game's display.
#include "EngineDdraw.h"
#include "LoadingClock.h"

namespace {

// Every call goes to the display object of the moment, so a display set up again
// between two loads is the one drawn on.
class DdrawClockDisplay : public ClockDisplay {
 public:
  void EraseLocked(bool erase) override {
    if (gDdraw) gDdraw->EraseLocked(erase);
  }
  void DrawSprite(int32_t x, int32_t y, const std::string& file, bool useKey, bool useAlpha,
                  int32_t alpha) override {
    if (gDdraw) gDdraw->DrawSprite(x, y, file, useKey, useAlpha, alpha);
  }
  void FlipLocked() override {
    if (gDdraw) gDdraw->FlipLocked();
  }
  void SetPaintEnabled(bool enabled) override {
    if (gDdraw) gDdraw->SetPaintEnabled(enabled);
  }
  int32_t ScreenWidth() const override { return gDdraw ? gDdraw->Width() : 0; }
  int32_t ScreenHeight() const override { return gDdraw ? gDdraw->Height() : 0; }
};

}  // namespace

ClockDisplay* GameClockDisplay() {
  static DdrawClockDisplay display;
  return gDdraw ? &display : nullptr;
}
