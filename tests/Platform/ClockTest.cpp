// The virtual clock moves only when slept on or advanced.
#include <gtest/gtest.h>

#include "platform/clock.h"

TEST(Clock, VirtualClockMovesOnlyWhenToldAndWraps) {
  platform::UseVirtualClock(true);
  platform::SetVirtualClock(0xFFFFFFF0u);
  EXPECT_EQ(platform::TickCount(), 0xFFFFFFF0u);
  platform::SleepMs(10);
  EXPECT_EQ(platform::TickCount(), 0xFFFFFFFAu);
  platform::AdvanceVirtualClock(16);
  EXPECT_EQ(platform::TickCount(), 10u);  // wrapped like a 32-bit tick count
}
