// Steering with a held arrow key throws away its repeats, never another key that waits.
#include <gtest/gtest.h>

#include <vector>

#include "KeyRepeatDrain.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

// Fills the message queue of a headless window, lets DiscardKeyRepeats take the repeats of one key
// out of it, and compares the removed count and the messages left, in order. The fixture registers
// a window class with this do-nothing procedure and opens one window, to which Post sends.
// Remaining then empties the queue, so it comes last in a test. The rule under test is that the
// search passes over mouse moves but stops at another key's press or at any key-up.
int32_t Proc(uint32_t, uint32_t, uint32_t, int32_t) { return 0; }

class KeyRepeatDrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetHeadless();
    platform::WindowClass wc;
    wc.name = "DrainTest";
    wc.proc = &Proc;
    ASSERT_TRUE(platform::RegisterWindowClass(wc));
    platform::WindowDesc desc;
    desc.className = "DrainTest";
    desc.width = 100;
    desc.height = 100;
    window_ = platform::CreateWindow(desc);
    ASSERT_NE(0u, window_);
  }
  void TearDown() override { platform::ResetHeadless(); }

  // The assertion ends only this helper, not the test that called it.
  void Post(uint32_t message, uint32_t wParam) { ASSERT_TRUE(platform::PostMessage(window_, message, wParam, 0)); }

  // The last argument of PeekMessage takes each message out as it is read, so a second call finds
  // nothing.
  std::vector<std::pair<uint32_t, uint32_t>> Remaining() {
    std::vector<std::pair<uint32_t, uint32_t>> left;
    platform::Message m;
    while (platform::PeekMessage(&m, 0, 0, true)) left.emplace_back(m.message, m.wParam);
    return left;
  }

  uint32_t window_ = 0;
};

TEST_F(KeyRepeatDrainTest, RemovesOnlyTheRepeatsInFrontOfAnotherKey) {
  namespace msg = platform::msg;
  namespace key = platform::key;
  Post(msg::KeyDown, key::Left);
  Post(msg::MouseMove, 0);
  Post(msg::KeyDown, key::Left);
  Post(msg::KeyDown, key::Space);  // launch, pressed while steering
  Post(msg::Char, ' ');
  Post(msg::KeyDown, key::Left);
  Post(msg::KeyUp, key::Space);
  // The two Left presses in front of Space go, the move between them stays, and the third Left
  // behind Space is out of reach.
  EXPECT_EQ(2, DiscardKeyRepeats(key::Left));
  const std::vector<std::pair<uint32_t, uint32_t>> want = {
      {msg::MouseMove, 0}, {msg::KeyDown, key::Space}, {msg::Char, ' '},
      {msg::KeyDown, key::Left}, {msg::KeyUp, key::Space}};
  EXPECT_EQ(want, Remaining());
}

// Released and pressed again before the step: the new press and its key-up stay.
TEST_F(KeyRepeatDrainTest, StopsAtAKeyUp) {
  namespace msg = platform::msg;
  namespace key = platform::key;
  struct Case {
    const char* name;
    uint32_t released;
    int removed;
  };
  const Case cases[] = {{"the held key released", key::Left, 1}, {"another key released", key::Space, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ResetHeadless();
    // The reset drops the window, so each case needs the class and the window made again before it
    // can post.
    SetUp();
    Post(msg::KeyDown, key::Left);
    Post(msg::KeyUp, c.released);
    Post(msg::KeyDown, key::Left);
    EXPECT_EQ(c.removed, DiscardKeyRepeats(key::Left));
    const std::vector<std::pair<uint32_t, uint32_t>> want = {{msg::KeyUp, c.released}, {msg::KeyDown, key::Left}};
    EXPECT_EQ(want, Remaining());
  }
}

TEST_F(KeyRepeatDrainTest, NothingWaitingRemovesNothing) {
  EXPECT_EQ(0, DiscardKeyRepeats(platform::key::Right));
  Post(platform::msg::KeyDown, platform::key::Escape);
  // Another key's press at the front is neither removed nor counted.
  EXPECT_EQ(0, DiscardKeyRepeats(platform::key::Right));
  EXPECT_EQ(1u, Remaining().size());
}

}  // namespace
