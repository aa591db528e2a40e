// The console's slide, which panel may open over which, the help text's layout, and the game menu.
#include <gtest/gtest.h>

#include "GameArea.h"
#include "GameAreaManager.h"
#include "GameConsole.h"
#include "GameUiButton.h"
#include "GameUiEditBox.h"
#include "GameUiLabel.h"
#include "GameUiLogArea.h"
#include "InGameFixture.h"
#include "TestSupport.h"

using ingametest::InGameFixture;

// Exercises the panels that lie over the playfield: the sliding console, the side panel, the help
// and the game menu. The screen's toggles change its state and the area manager's modal top
// together, and that pair decides whether another panel may open. The console needs Think to be
// called seven times after a toggle before it rests, while help and menu take effect at once.
// Painting is checked through the fake services, which record what is drawn and in which order, so
// the record is cleared before each paint under test.
TEST(InGamePanelsTest, ArrangePlacesEveryArea) {
  InGameFixture f;
  InGameScreen& s = *f.screen;
  struct Case {
    const char* name;
    GameArea* area;
    UiRect want;
  };
  // Rectangles are left, top, right, bottom. A side label is 18 high and its value starts 23 below
  // it, as 229 to 252, while the next pair starts 33 below that value, at 285. The game menu is
  // centred on 300, 300, the middle of the 600 wide field beside the side panel.
  const Case cases[] = {
      {"playfield", s.playfieldArea, {0, 0, 800, 600}},
      {"console, hidden", s.consoleArea, {0, -200, 800, 0}},
      {"side panel", s.sidePanel, {600, 0, 800, 600}},
      {"label 57", s.sideLabels[0], {614, 229, 786, 247}},
      {"score", s.sideLabels[1], {614, 252, 786, 270}},
      {"label 58", s.sideLabels[2], {614, 285, 786, 303}},
      {"speed", s.sideLabels[3], {614, 308, 786, 326}},
      {"label 59", s.sideLabels[4], {614, 341, 786, 359}},
      {"game menu", s.gameMenu, {200, 249, 400, 351}},
      {"continue", s.menuContinue, {214, 265, 389, 300}},
      {"quit", s.menuQuit, {214, 300, 389, 335}},
      {"help", s.helpArea, {0, 0, 600, 600}},
      {"help button", s.helpClose, {213, 550, 387, 590}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UiRect r = c.area->GetRect();
    EXPECT_EQ(r.left, c.want.left);
    EXPECT_EQ(r.top, c.want.top);
    EXPECT_EQ(r.right, c.want.right);
    EXPECT_EQ(r.bottom, c.want.bottom);
  }
  // The log and the edit box stand above the console's bottom edge, one line apart.
  EXPECT_EQ(s.consoleEdit->GetRect().top, 0 - 16 - 14);
  EXPECT_EQ(s.consoleLog->GetRect().left, 14);
  EXPECT_EQ(s.consoleLog->GetRect().top, 0 - 16 - s.consoleLog->GetHeight() - 14);
  EXPECT_EQ(s.sideLabels[0]->GetText(), "msg57");
  EXPECT_EQ(s.sideLabels[1]->GetText(), "0");
  EXPECT_EQ(s.menuContinue->Caption()->GetText(), "msg60");
}

TEST(InGamePanelsTest, AreasRegisterInTheOrderThatDecidesWhoIsAskedFirst) {
  InGameFixture f;
  InGameScreen& s = *f.screen;
  const std::vector<GameArea*> want = {s.playfieldArea, s.consoleArea, s.consoleLog, s.consoleEdit, s.sidePanel,
                                       s.sideLabels[0], s.sideLabels[1], s.sideLabels[2], s.sideLabels[3],
                                       s.sideLabels[4], s.gameMenu, s.menuContinue, s.menuQuit, s.helpArea,
                                       s.helpClose};
  const auto& widgets = gAreaManager->Widgets();
  ASSERT_GE(widgets.size(), want.size());
  // Only the tail of the list is compared, so areas registered earlier do not matter. The size
  // check before it keeps the start of the range inside the vector.
  EXPECT_EQ(std::vector<GameArea*>(widgets.end() - want.size(), widgets.end()), want);
}

TEST(InGamePanelsTest, TheConsoleSlidesInSixStepsOfThirtySevenAndOneToFinish) {
  InGameFixture f;
  InGameScreen& s = *f.screen;
  s.ToggleConsole();
  std::vector<int32_t> tops;
  for (int i = 0; i < 7; ++i) {
    s.Think();
    tops.push_back(s.consoleArea->GetRect().top);
    // The console is modal from its first step, not only when it has arrived, so it already holds
    // off other panels while it slides.
    if (i == 0) {
      EXPECT_EQ(gAreaManager->GetModalTop(), s.consoleArea);
    }
    // The seventh step ends the slide, so a toggle after it would be obeyed and start closing the
    // console.
    if (i < 6) {
      s.ToggleConsole();  // ignored while it slides
      EXPECT_TRUE(s.IsConsoleSliding());
    }
  }
  // Opening adds 37 a step from -200. Five steps reach -15, the sixth would pass the edge at 22
  // and is held at 0, and the seventh only ends the slide.
  EXPECT_EQ(tops, (std::vector<int32_t>{-163, -126, -89, -52, -15, 0, 0}));
  EXPECT_FALSE(s.IsConsoleSliding());
  EXPECT_TRUE(s.IsConsoleShown());
  EXPECT_TRUE(s.consoleEdit->IsFocused());
  EXPECT_FALSE(s.consoleEdit->yieldsFocus);

  s.ToggleConsole();
  tops.clear();
  for (int i = 0; i < 7; ++i) {
    s.Think();
    tops.push_back(s.consoleArea->GetRect().bottom);
  }
  // Closing takes 37 a step from 200. The sixth step is not held at the edge and gives -22, and
  // the seventh puts the bottom back to 0, which is the resting place with the top at -200.
  EXPECT_EQ(tops, (std::vector<int32_t>{163, 126, 89, 52, 15, -22, 0}));
  EXPECT_FALSE(s.IsConsoleShown());
  EXPECT_EQ(gAreaManager->GetModalTop(), nullptr);
  EXPECT_EQ(s.consoleArea->GetRect().top, -200);
}

TEST(InGamePanelsTest, APanelOpensOnlyWhenNoOtherIs) {
  enum Open { kNone, kConsole, kHelp, kMenu };
  enum Action { kConsoleKey, kHelpKey, kEsc };
  struct Case {
    Open open;
    Action action;
    bool opens;
  };
  const Case cases[] = {
      {kNone, kConsoleKey, true}, {kNone, kHelpKey, true},  {kNone, kEsc, true},
      {kConsole, kHelpKey, false}, {kConsole, kEsc, false},  {kHelp, kConsoleKey, false},
      {kHelp, kEsc, false},        {kMenu, kConsoleKey, false}, {kMenu, kHelpKey, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.open) + " " + std::to_string(c.action));
    InGameFixture f;
    InGameScreen& s = *f.screen;
    // All cases begin from the same state in play, so a panel that opens shows as a change from
    // it.
    s.SetState(kStatePlaying);
    if (c.open == kConsole) {
      s.ToggleConsole();
      for (int i = 0; i < 7; ++i) s.Think();
    } else if (c.open == kHelp) {
      s.ToggleHelp(true);
    } else if (c.open == kMenu) {
      s.ShowPauseMenu(true);
    }
    const int32_t stateBefore = s.GetState();
    GameArea* modalBefore = gAreaManager->GetModalTop();
    switch (c.action) {
      case kConsoleKey:
        s.ToggleConsole();
        // A toggle only starts the slide, so an accepted key is seen as sliding here, not as a
        // shown console or a new state.
        EXPECT_EQ(s.IsConsoleSliding(), c.opens);
        break;
      case kHelpKey:
        s.ToggleHelp(true);
        EXPECT_EQ(s.GetState(), c.opens ? kStateHelp : stateBefore);
        break;
      case kEsc:
        s.ShowPauseMenu(true);
        EXPECT_EQ(s.GetState(), c.opens ? kStatePauseMenu : stateBefore);
        break;
    }
    if (!c.opens) {
      // A refused key must also leave the modal entry alone, or input would go to a panel that
      // never opened.
      EXPECT_EQ(gAreaManager->GetModalTop(), modalBefore);
    }
  }
}

TEST(InGamePanelsTest, HidingAPanelThatIsNotShownChangesNothing) {
  InGameFixture f;
  InGameScreen& s = *f.screen;
  s.SetState(kStatePlaying);
  s.ShowPauseMenu(true);
  ASSERT_EQ(s.GetState(), kStatePauseMenu);
  s.ToggleHelp(false);  // help is not open: the menu's state and modal entry stay
  EXPECT_EQ(s.GetState(), kStatePauseMenu);
  EXPECT_EQ(gAreaManager->GetModalTop(), s.gameMenu);
  s.ShowPauseMenu(false);
  EXPECT_EQ(s.GetState(), kStatePlaying);
  // The previous state is now kStatePauseMenu. A second hide that restored it blindly would pause
  // the game with no menu on the screen.
  s.ShowPauseMenu(false);
  EXPECT_EQ(s.GetState(), kStatePlaying);
  EXPECT_EQ(s.GetPreviousState(), kStatePauseMenu);
}

TEST(InGamePanelsTest, HelpLinesAreHeadingsInCapitalsOrPlainLinesEveryLineHeightPlusTwo) {
  testsupport::TempProgramFolder folder;
  folder.Write("Data\\Text\\help.txt", "@\r\n@keys\r\n\r\ntext\r\n");
  // The help text is kept apart from any fixture, so it is dropped after the file is written and
  // before it is painted. The same is done at the end, so that no later test paints this text.
  InGamePanels::ForgetHelpText();
  InGameFixture f;
  f.screen->ToggleHelp(true);
  // Opening the help may draw as well, so the record is emptied to hold just the one paint.
  f.ui.ui.drawn.clear();
  InGamePanels::PaintHelp(f.screen->helpArea);
  // The fake's text is 8 pixels a letter and 16 high; empty text has no height.
  ASSERT_EQ(f.ui.ui.drawn.size(), 4u);
  EXPECT_EQ(f.ui.ui.drawn[0].what, "Data\\Images\\Gui\\mainmenu\\bk.rgb");
  // "@" alone: an empty heading, centred in the field's width on its line.
  EXPECT_EQ(f.ui.ui.drawn[1].what, "text:");
  EXPECT_TRUE(f.ui.ui.drawn[1].centred);
  EXPECT_EQ(f.ui.ui.drawn[1].centredIn.left, 0);
  EXPECT_EQ(f.ui.ui.drawn[1].centredIn.right, 600);
  EXPECT_EQ(f.ui.ui.drawn[1].centredIn.top, 20);
  EXPECT_EQ(f.ui.ui.drawn[1].centredIn.bottom, 36);
  EXPECT_EQ(f.ui.ui.drawn[2].what, "text:KEYS");
  EXPECT_TRUE(f.ui.ui.drawn[2].centred);
  EXPECT_EQ(f.ui.ui.drawn[2].centredIn.top, 38);
  EXPECT_EQ(f.ui.ui.drawn[3].what, "text:text");
  EXPECT_EQ(f.ui.ui.drawn[3].x, 15);
  // A line takes 18 pixels, 16 for the letters and 2 between, counted from 20. The blank third
  // line draws nothing but keeps its place, so the fourth line stands at 20 + 54 = 74.
  EXPECT_EQ(f.ui.ui.drawn[3].y, 20 + 3 * 18);
  EXPECT_EQ(f.screen->GetState(), kStateHelp);

  folder.Write("Data\\Text\\help.txt", "");
  InGamePanels::ForgetHelpText();
  f.ui.ui.drawn.clear();
  InGamePanels::PaintHelp(f.screen->helpArea);
  ASSERT_EQ(f.ui.ui.drawn.size(), 1u);  // an empty file: the background only
  InGamePanels::ForgetHelpText();
}

TEST(InGamePanelsTest, ContinueClosesThePauseMenuOrStartsTheLevelAgainAfterGameOver) {
  {
    InGameFixture f;
    f.screen->SetState(kStatePlaying);
    f.screen->ShowPauseMenu(true);
    EXPECT_EQ(f.ui.ui.warps.size(), 1u);
    f.screen->OnMenuContinue();
    EXPECT_EQ(f.screen->GetState(), kStatePlaying);
    EXPECT_FALSE(f.screen->IsGameMenuShown());
    // Closing the pause menu only resumes play. Progress is saved on the way out of a game over,
    // as the next block shows.
    EXPECT_TRUE(f.progress.saves.empty());
  }
  {
    InGameFixture f;
    f.progress.maps = {"one", "two"};
    f.progress.currentLevel = 1;
    f.screen->StartLevel(kLevelCurrent, 2);
    f.screen->SetState(kStatePlaying);
    f.screen->AddScore(-300);  // a lost ball under zero: what is saved is never negative
    f.screen->SetScore(-300);
    // With a single life left, the next loss ends the game and LoseLife returns true.
    f.screen->SetLives(1);
    EXPECT_TRUE(f.screen->LoseLife());
    EXPECT_EQ(f.screen->GetState(), kStateGameOver);
    f.screen->OnMenuContinue();
    ASSERT_EQ(f.progress.saves.size(), 1u);
    // Going on after a game over saves the result of level 1 without unlocking the next one, then
    // loads the same map again, so "two" is in the list twice.
    EXPECT_FALSE(f.progress.saves[0].unlock);
    EXPECT_EQ(f.progress.saves[0].score, 0);
    EXPECT_EQ(f.progress.saves[0].level, 1);
    EXPECT_EQ(f.functions.loaded, (std::vector<std::string>{"two", "two"}));
    EXPECT_EQ(f.screen->GetState(), kStateWaiting);
    EXPECT_EQ(f.screen->GetLives(), 3);
    EXPECT_FALSE(f.screen->IsGameMenuShown());
  }
}

TEST(InGamePanelsTest, TheConsoleLineRunsOnEnterAndUpRecallsItUnlessShiftIsHeld) {
  InGameFixture f;
  InGameScreen& s = *f.screen;
  s.ToggleConsole();
  for (int i = 0; i < 7; ++i) s.Think();
  for (char c : std::string("echo hi")) s.consoleEdit->DoKeyDown(c);
  EXPECT_EQ(s.commandLine, "echo hi");
  // Enter runs the line, keeps it in lastCommand and empties both the box and commandLine, which
  // otherwise follow each other.
  s.consoleEdit->DoKeyDown(13);
  EXPECT_EQ(s.console->lastCommand, "echo hi");
  EXPECT_EQ(s.commandLine, "");
  EXPECT_EQ(s.consoleEdit->GetText(), "");
  // Shift is tried first, while there is already a command to recall, so an empty box proves that
  // the recall was refused.
  f.ui.ui.shift = true;
  s.consoleEdit->DoUp();
  EXPECT_EQ(s.consoleEdit->GetText(), "");
  f.ui.ui.shift = false;
  s.consoleEdit->DoUp();
  EXPECT_EQ(s.consoleEdit->GetText(), "echo hi");
  // The recall fills commandLine as well as the box, so that Enter can run the line again.
  EXPECT_EQ(s.commandLine, "echo hi");
}

TEST(InGamePanelsTest, TheGameOverMenuDrawsTheGameOverPicturesOverTheMenu) {
  InGameFixture f;
  for (int32_t state : {kStatePauseMenu, kStateGameOver}) {
    SCOPED_TRACE(state);
    f.screen->SetState(state);
    f.ui.ui.drawn.clear();
    InGamePanels::PaintGameMenu(f.screen->gameMenu);
    std::vector<std::string> files;
    // File and position are joined in drawing order. The order matters because the shadow must lie
    // over the menu and under the game over picture.
    for (const auto& d : f.ui.ui.drawn) files.push_back(d.what + " " + std::to_string(d.x) + "," + std::to_string(d.y));
    std::vector<std::string> want = {"Data\\Images\\Gui\\gamemenu.rgb 200,249"};
    if (state == kStateGameOver) {
      want.push_back("Data\\Images\\Gui\\gameover_shadow.rgb 77,186");
      want.push_back("Data\\Images\\Gui\\gameover.rgb 77,186");
    }
    EXPECT_EQ(files, want);
  }
}
