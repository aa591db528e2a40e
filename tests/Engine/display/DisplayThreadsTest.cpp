// Two threads at the display: a clock-like thread drawing whole frames while the main thread uses the surface cache.
#include <atomic>
#include <thread>

#include "DisplayFixture.h"

namespace displaytest {
namespace {

class DisplayThreads : public DisplayFixture {};

TEST_F(DisplayThreads, FramesOfAnotherThreadAndTheCacheTakeTurns) {
  WriteRgb(*folder_, "Data/Images/a.rgb", 6, 4, SpritePixels(0x802010));
  WriteRgb(*folder_, "Data/Images/b.rgb", 6, 4, SpritePixels(0x104080));
  StartDisplay(32, true);
  std::atomic<bool> stop{false};
  std::atomic<int> frames{0};
  std::thread clock([&] {
    while (!stop.load()) {
      gDdraw->EraseLocked(false);
      gDdraw->DrawSprite(100, 100, "Data\\Images\\a.rgb", true, false, 0);
      gDdraw->FlipLocked();
      frames.fetch_add(1);
    }
  });
  for (int i = 0; i < 300; ++i) {
    SIZE s = gSurfaceManager->GetSurfaceSize("Data\\Images\\b.rgb");
    EXPECT_EQ(s.cx, 6);
    if (i % 10 == 0) gSurfaceManager->ReleaseAll();
    gDdraw->SetPaintEnabled((i % 2) == 0);
  }
  while (frames.load() < 20) std::this_thread::yield();
  stop = true;
  clock.join();
  EXPECT_GE(platform::HeadlessFrameCount(), 20u);
}

}  // namespace
}  // namespace displaytest
