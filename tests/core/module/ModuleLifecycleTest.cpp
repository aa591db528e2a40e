// Start-up and shutdown: the log lines in order, the first-start question, "game.cfg", a second shutdown.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "EngineLog.h"
#include "ModuleGlobals.h"
#include "ModuleLifecycle.h"
#include "TestSupport.h"
#include "platform/headless.h"
#include "platform/msgbox.h"
#include "platform/window.h"

namespace {

int32_t Proc(uint32_t, uint32_t, uint32_t, int32_t) { return 0; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Where the first of WANT is missing from LINES in order, or -1.
int FirstMissingInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& want) {
  size_t at = 0;
  for (size_t i = 0; i < want.size(); ++i) {
    while (at < lines.size() && lines[at] != want[i]) ++at;
    if (at == lines.size()) return static_cast<int>(i);
    ++at;
  }
  return -1;
}

class ModuleLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetHeadless();
    platform::WindowClass wc;
    wc.name = "Plinkar2_Loader";
    wc.proc = &Proc;
    ASSERT_TRUE(platform::RegisterWindowClass(wc));
    platform::WindowDesc desc;
    desc.className = wc.name;
    desc.title = "Plinkar 2";
    desc.width = 105;
    desc.height = 30;
    window_ = platform::CreateWindow(desc);
    ASSERT_NE(0u, window_);
  }
  void TearDown() override {
    if (gModuleInitialized) ModuleShutDown();
    platform::ResetHeadless();
  }

  std::vector<std::string> Log() const { return Lines(folder_.Exists("log.txt") ? folder_.Read("log.txt") : ""); }

  testsupport::TempProgramFolder folder_;
  uint32_t window_ = 0;
};

TEST_F(ModuleLifecycleTest, FirstStartAsksAndAnswerNoPlaysWindowed) {
  platform::PushMessageBoxAnswer(platform::answer::No);
  ModuleStartUp(window_);
  EXPECT_TRUE(gModuleInitialized);
  EXPECT_TRUE(gWindowed);
  EXPECT_EQ(window_, gMainWindow);

  const std::vector<platform::ShownMessageBox> boxes = platform::HeadlessMessageBoxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(window_, boxes[0].owner);
  EXPECT_EQ("Plinkar 2", boxes[0].caption);
  EXPECT_EQ("Would you like to play in the FULLSCREEN mode?\n(You can always change the mode in the \"SETTINGS\" menu)",
            boxes[0].text);
  EXPECT_EQ(platform::mb::YesNo | platform::mb::IconQuestion, boxes[0].flags);
}

TEST_F(ModuleLifecycleTest, AnswerYesPlaysFullScreen) {
  platform::PushMessageBoxAnswer(platform::answer::Yes);
  ModuleStartUp(window_);
  EXPECT_FALSE(gWindowed);
}

TEST_F(ModuleLifecycleTest, LogLinesOfStartUpAndShutDownInOrder) {
  ModuleStartUp(window_);
  ModuleShutDown();
  const std::vector<std::string> want = {
      "======= ENGINE INIT =======", "Creating global objects..", "======= END =======",
      "Init game stuff...",          "Done.",
  };
  const std::vector<std::string> log = Log();
  const int missing = FirstMissingInOrder(log, want);
  EXPECT_EQ(-1, missing) << (missing >= 0 ? want[missing] : "");
  EXPECT_EQ("======= ENGINE INIT =======", log.front());
  EXPECT_EQ(nullptr, gLog);
  EXPECT_FALSE(gModuleInitialized);
}

TEST_F(ModuleLifecycleTest, ASecondShutDownDoesNothing) {
  ModuleStartUp(window_);
  ModuleShutDown();
  const std::string before = folder_.Read("log.txt");
  ModuleShutDown();
  EXPECT_EQ(before, folder_.Read("log.txt"));
  EXPECT_EQ(nullptr, gLog);
}

}  // namespace
