// Switching the current screen: who is hidden and shown, and when nothing happens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Screen.h"

namespace {

// The calls of both test screens go into one list, so that the order between two screens shows,
// such as logo.Hide before menu.Show.
std::vector<std::string> gCalls;

class TestScreen : public Screen {
 public:
  explicit TestScreen(const char* name) : name_(name) {}
  void Create() override { gCalls.push_back(name_ + ".Create"); }
  void Arrange() override { gCalls.push_back(name_ + ".Arrange"); }
  void Show() override {
    // Show and Hide must keep active up to date, because switching away from a screen hides it
    // only while it is active.
    active = true;
    gCalls.push_back(name_ + ".Show");
  }
  void Hide() override {
    active = false;
    gCalls.push_back(name_ + ".Hide");
  }
  void Think() override { gCalls.push_back(name_ + ".Think"); }

 private:
  std::string name_;
};

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() {
    ClearCurrentScreen();
    gCalls.clear();
  }
  // Runs before the member screens are destroyed, so the current screen is not left pointing at a
  // dead one.
  ~ScreenTest() override { ClearCurrentScreen(); }
  TestScreen logo{"logo"};
  TestScreen menu{"menu"};
};

}  // namespace

TEST_F(ScreenTest, SwitchingHidesTheActiveOldScreenThenShowsTheNew) {
  struct Case {
    const char* name;
    Screen* current;
    bool currentActive;
    Screen* target;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"none current", nullptr, false, &logo, {"logo.Show"}},
      {"the same screen", &logo, true, &logo, {}},
      {"another, active", &logo, true, &menu, {"logo.Hide", "menu.Show"}},
      {"another, not active", &logo, false, &menu, {"menu.Show"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearCurrentScreen();
    if (c.current) {
      SetCurrentScreen(c.current);
      // Set by hand after the switch, whose Show has made it true. This gives a current but
      // inactive screen, from which switching calls no Hide.
      c.current->active = c.currentActive;
    }
    // Drops the calls made while preparing the case.
    gCalls.clear();
    SetCurrentScreen(c.target);
    EXPECT_EQ(gCalls, c.calls);
    EXPECT_TRUE(IsCurrentScreen(c.target));
  }
}

TEST_F(ScreenTest, ThinkAndArrangeReachOnlyTheCurrentScreen) {
  ThinkCurrentScreen();
  ArrangeCurrentScreen();
  EXPECT_TRUE(gCalls.empty());
  // With no current screen, a null argument still does not count as current.
  EXPECT_FALSE(IsCurrentScreen(nullptr));
  SetCurrentScreen(&menu);
  gCalls.clear();
  ThinkCurrentScreen();
  ArrangeCurrentScreen();
  EXPECT_EQ(gCalls, (std::vector<std::string>{"menu.Think", "menu.Arrange"}));
  ClearCurrentScreen();  // forgets without hiding
  gCalls.clear();
  ThinkCurrentScreen();
  EXPECT_TRUE(gCalls.empty());
  EXPECT_FALSE(IsCurrentScreen(&menu));
  EXPECT_EQ(GetCurrentScreen(), nullptr);
}
