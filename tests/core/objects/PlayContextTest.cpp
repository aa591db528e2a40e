// The play seam: its defaults with nothing installed, the recording stand-in, and live handles.
#include <gtest/gtest.h>

#include "LiveObject.h"
#include "RecordingPlayContext.h"

namespace {

// Covers Play() and LiveHandle: the defaults answered with nothing installed, a recorder that
// takes over from its construction to its destruction, and handles that turn null once their
// object is deleted.
TEST(PlayContext, WithNothingInstalledThereIsNoShipAndTheDefaultSpeedIsTheMiddleOne) {
  EXPECT_EQ(Play().GetShip(), nullptr);
  EXPECT_DOUBLE_EQ(Play().DefaultBallSpeed(), 8.0);
  EXPECT_FALSE(Play().HasModifier(8));
  EXPECT_FALSE(Play().LoseLife());
  EXPECT_EQ(Play().State(), 0);
}

TEST(PlayContext, TheRecorderIsInForceForItsLifeAndRecordsInOrder) {
  {
    // The inner block ends the recorder's life before the last check, which then asks the restored
    // default context.
    objtest::RecordingPlayContext play;
    EXPECT_EQ(&Play(), &play);
    Play().AddScore(50);
    Play().SetModifier(8);
    Play().SetModifier(10);  // outside the flags: recorded, not kept
    Play().ExecCommand("objcreate rocket 120 40");
    EXPECT_EQ(play.calls, (std::vector<std::string>{"AddScore 50", "SetModifier 8", "SetModifier 10",
                                                    "ExecCommand objcreate rocket 120 40"}));
    EXPECT_TRUE(Play().HasModifier(8));
    EXPECT_EQ(play.score, 50);
  }
  EXPECT_FALSE(Play().HasModifier(8));
}

class Thing : public LiveObject {};

TEST(LiveHandle, TellsThatItsObjectIsGoneEvenWhenAnotherTakesItsPlace) {
  auto* first = new Thing();
  LiveHandle<Thing> handle(first);
  EXPECT_EQ(handle.Get(), first);
  delete first;
  EXPECT_EQ(handle.Get(), nullptr);
  auto* second = new Thing();  // may well reuse the address
  // A handle that compared addresses alone could wrongly give the second object here.
  EXPECT_EQ(handle.Get(), nullptr);
  LiveHandle<Thing> other(second);
  EXPECT_EQ(other.Get(), second);
  delete second;
  // A handle made without an object is null from the start.
  EXPECT_EQ(LiveHandle<Thing>().Get(), nullptr);
}

}  // namespace
