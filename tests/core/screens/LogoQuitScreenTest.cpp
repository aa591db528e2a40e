// The logo's fade and its skips, and when the quit screen asks the window to close.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "FakeUiServices.h"
#include "GameArea.h"
#include "GameTestSupport.h"
#include "LogoScreen.h"
#include "ModuleGlobals.h"
#include "QuitScreen.h"
#include "Screen.h"
#include "TestSupport.h"
#include "platform/headless.h"
#include "platform/messages.h"
#include "platform/window.h"

using namespace uitest;

namespace {

// Steps a logo screen and a quit screen by hand and checks what they leave in recorded services,
// the current screen and the window's message queue. The fixtures set an 800 by 600 screen, create
// the screen under test and clear the current one before and after. A test makes its screen
// current first, because thinking, painting and dispatched input reach it through the current
// screen and the area manager. The logo's effects are read from its alpha, its flags and the
// screen that follows; the quit screen's from close messages. The subclass here only lets a test
// choose the drawing path, and with it the fade's speed.
class FadingLogo : public LogoScreen {
 public:
  bool quads = false;

 protected:
  bool DrawsThroughQuads() const override { return quads; }
};

class LogoScreenTest : public ::testing::Test, public UiFixture {
 protected:
  LogoScreenTest() {
    gScreenWidth = 800;
    gScreenHeight = 600;
    ClearCurrentScreen();
    logo.next = &menu;
    logo.Create();
  }
  ~LogoScreenTest() override { ClearCurrentScreen(); }

  // Steps until the main menu is current, or LIMIT + 1 when it never comes.
  int StepsToMenu(int limit) {
    for (int step = 1; step <= limit; ++step) {
      ThinkCurrentScreen();
      if (IsCurrentScreen(&menu)) return step;
    }
    // One past the limit cannot be taken for a real step count, so a menu that never comes fails
    // the caller's comparison instead of looping for ever.
    return limit + 1;
  }

  FadingLogo logo;
  testsupport::StandInScreen menu;  // the main menu
};

TEST_F(LogoScreenTest, FadesInHoldsFadesOutThenTheMenu) {
  struct Case {
    const char* path;
    bool quads;
    int stepsIn;  // steps until full strength
    int total;    // the step on which the main menu becomes current
  };
  // Three steps bring alpha to 30 on the plain path, so the 26th would pass 255 and is held there.
  // After the held step the fade out takes 38 more, 26 + 1 + 38 = 65; through quads it is 85 + 1 +
  // 129 = 215.
  const Case cases[] = {{"plain", false, 26, 65}, {"quad", true, 85, 215}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Both cases share one logo, so it must stop being current before it is shown again; showing
    // it starts the fade anew.
    ClearCurrentScreen();
    logo.quads = c.quads;
    SetCurrentScreen(&logo);
    for (int step = 1; step <= c.stepsIn; ++step) ThinkCurrentScreen();
    EXPECT_EQ(255, logo.alpha);
    EXPECT_TRUE(logo.fadingIn);
    ThinkCurrentScreen();  // the held step turns the fade round
    EXPECT_EQ(255, logo.alpha);
    EXPECT_FALSE(logo.fadingIn);
    EXPECT_EQ(c.total, c.stepsIn + 1 + StepsToMenu(1000));
    EXPECT_EQ(0, logo.alpha);
    EXPECT_FALSE(logo.active);
  }
}

TEST_F(LogoScreenTest, ShowingLogsHidesTheCursorAndDrawsTheLogoCentredAtTheFade) {
  ui.cursorVisible = true;
  SetCurrentScreen(&logo);
  ASSERT_FALSE(ui.logged.empty());
  EXPECT_EQ("Logo screen shown.", ui.logged.back());
  EXPECT_FALSE(ui.cursorVisible);
  EXPECT_NE(std::find(ui.preloaded.begin(), ui.preloaded.end(), kLogoImage), ui.preloaded.end());
  for (int i = 0; i < 3; ++i) ThinkCurrentScreen();
  gAreaManager->Paint();
  ASSERT_EQ(1u, ui.drawn.size());
  EXPECT_EQ(kLogoImage, ui.drawn[0].what);
  // The left edge 138 leaves 800 - 2 * 138 = 524 for the picture's width, and the top 233 leaves
  // 600 - 2 * 233 = 134 for its height.
  EXPECT_EQ(138, ui.drawn[0].x);
  EXPECT_EQ(233, ui.drawn[0].y);
  EXPECT_EQ(30, logo.alpha);
}

TEST_F(LogoScreenTest, AClickOrEscDuringTheFadeGoesToTheMenuAndShowsTheCursor) {
  struct Case {
    const char* how;
    std::vector<std::array<int, 4>> events;  // type, x, y, key
  };
  const Case cases[] = {
      {"click", {{kUiLButtonDown, 400, 300, 0}, {kUiLButtonUp, 400, 300, 0}}},
      {"Esc", {{kUiKeyDown, 0, 0, 27}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ClearCurrentScreen();
    SetCurrentScreen(&logo);
    // Five steps are well inside the fade in, so only the input can bring the menu here.
    for (int i = 0; i < 5; ++i) ThinkCurrentScreen();
    ASSERT_FALSE(ui.cursorVisible);
    for (const auto& e : c.events) gAreaManager->Dispatch(e[0], e[1], e[2], e[3]);
    EXPECT_TRUE(IsCurrentScreen(&menu));
    EXPECT_FALSE(logo.active);
    EXPECT_TRUE(ui.cursorVisible);
  }
}

int32_t Proc(uint32_t, uint32_t, uint32_t, int32_t) { return 0; }

class QuitScreenTest : public ::testing::Test, public UiFixture {
 protected:
  QuitScreenTest() {
    platform::ResetHeadless();
    window_ = std::make_unique<testsupport::HeadlessWindow>(105, 30, &Proc);
    gMainWindow = window_->Id();
    gScreenWidth = 800;
    gScreenHeight = 600;
    // The step count is a global that outlives the screen, so it is put back to zero or an earlier
    // test would shift the closing step.
    gQuitScreenSteps = 0;
    ClearCurrentScreen();
    quit.Create();
  }
  ~QuitScreenTest() override {
    ClearCurrentScreen();
    gMainWindow = 0;
    platform::ResetHeadless();
  }
  // Close requests waiting in the queue, taken out.
  int Closes() {
    int n = 0;
    platform::Message m;
    while (platform::PeekMessage(&m, platform::msg::Close, platform::msg::Close, true)) ++n;
    return n;
  }
  std::unique_ptr<testsupport::HeadlessWindow> window_;
  QuitScreen quit;
};

TEST_F(QuitScreenTest, AsksToCloseOnceOnTheHundredAndFiftyFirstStep) {
  SetCurrentScreen(&quit);
  ASSERT_FALSE(ui.logged.empty());
  EXPECT_EQ("Quit screen shown.", ui.logged.back());
  for (int step = 1; step <= 150; ++step) ThinkCurrentScreen();
  EXPECT_EQ(0, Closes());
  ThinkCurrentScreen();
  EXPECT_EQ(1, Closes());
  EXPECT_EQ(0, gQuitScreenSteps);
}

TEST_F(QuitScreenTest, AClickOrEscClosesAtOnce) {
  // Key 0 stands for the click and 27 for Esc. Closes() empties the queue in the first round, so
  // the second one again expects exactly one request.
  for (int32_t key : {0, 27}) {
    SCOPED_TRACE(key);
    ClearCurrentScreen();
    SetCurrentScreen(&quit);
    ThinkCurrentScreen();
    if (key)
      gAreaManager->Dispatch(kUiKeyDown, 0, 0, key);
    else {
      gAreaManager->Dispatch(kUiLButtonDown, 10, 10, 0);
      gAreaManager->Dispatch(kUiLButtonUp, 10, 10, 0);
    }
    EXPECT_EQ(1, Closes());
  }
}

TEST_F(QuitScreenTest, DrawsTheSmallLogoAndTwoLinesAboveIt) {
  SetCurrentScreen(&quit);
  gAreaManager->Paint();
  ASSERT_EQ(3u, ui.drawn.size());
  EXPECT_EQ(kQuitLogoImage, ui.drawn[0].what);
  EXPECT_EQ(327, ui.drawn[0].x);
  EXPECT_EQ(253, ui.drawn[0].y);
  // Each line centred across the screen, in a band 40 high: the first 20 above the second.
  EXPECT_EQ("text:msg84", ui.drawn[1].what);
  EXPECT_TRUE(ui.drawn[1].centred);
  // The small logo's top is 253, so the bands start 80 and 60 above it, and the second ends at
  // 233, 20 above the picture.
  EXPECT_TRUE(EqualRect(UiRect{0, 173, 800, 213}, ui.drawn[1].centredIn));
  EXPECT_EQ("text:msg85", ui.drawn[2].what);
  EXPECT_TRUE(ui.drawn[2].centred);
  EXPECT_TRUE(EqualRect(UiRect{0, 193, 800, 233}, ui.drawn[2].centredIn));
}

}  // namespace
