// The main menu on the recording services: its widgets and layout, the pages, volumes, the best
// players' panel, the idle demos and the MP3 folder's restart.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "BestPlayers.h"
#include "EngineGameres.h"
#include "GameAreaManager.h"
#include "GameSkin.h"
#include "GameUiButton.h"
#include "GameUiEditBox.h"
#include "GameUiLabel.h"
#include "GameUiSelect.h"
#include "MainMenuScreen.h"
#include "MessageBox.h"
#include "ProfileFakes.h"
#include "ModuleGlobals.h"
#include "ProfileMgr.h"
#include "SettingsFile.h"
#include "platform/clock.h"

namespace {

// Drives a real main menu over recording services, a temporary program folder and a virtual clock,
// and compares its widgets, settings, files and service calls with fixed values. A test writes its
// profile files first, then builds the menu, which loads them when it is shown. Time passes only
// when a test moves the clock, so idle tries, the sliding panel and the delayed music restart fall
// on exact steps or milliseconds. The idle counters and the demo hook are globals shared with the
// menu, and the fixture resets them for each test. Rectangles are compared as text so that a
// failure prints their coordinates.
std::string Text(const UiRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

int gDemoStarts;
// The step numbers at which the demo hook was called, so a test can check when a try came and not
// only that it came.
std::vector<uint32_t> gDemoStartSteps;
uint32_t gStep;

// Owns the services, the area manager and the menu for one test. The idle counters live outside
// the menu and would carry over from the test before, so the constructor sets them as well as the
// clock.
class MainMenuTest : public ::testing::Test {
 public:
  MainMenuTest() {
    platform::UseVirtualClock(true);
    platform::SetVirtualClock(100000);
    InstallUiServices(&ui);
    gAreaManager = new GameAreaManager();
    gIdleSteps = 0;
    gIdleLevel = 2;
    gIdleDelay = 0;
    gDemoStarts = 0;
    gDemoStartSteps.clear();
    gStep = 0;
    savedStart = gStartDemos;
    // The hook is a plain function pointer, so the lambda can capture nothing and records through
    // the globals above. The former hook is kept and put back at the end.
    gStartDemos = [] {
      ++gDemoStarts;
      gDemoStartSteps.push_back(gStep);
    };
  }
  ~MainMenuTest() override {
    ClearCurrentScreen();
    if (IsMessageBoxShown()) CloseMessageBox();
    // The menu is destroyed here by hand: left to the member's own destruction it would outlive
    // the area manager deleted on the next line and the services taken away after it.
    menu.reset();
    delete gAreaManager;
    gAreaManager = nullptr;
    InstallUiServices(nullptr);
    gStartDemos = savedStart;
  }
  // Called by the test and not by the constructor, because showing the menu reads the profile
  // files, which the test must have written by then.
  void Build() {
    menu = std::make_unique<MainMenuScreen>();
    menu->Create();
    SetCurrentScreen(menu.get());
  }
  // One game step of the menu: the clock moves on 16 ms, then the menu thinks.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      platform::AdvanceVirtualClock(16);
      // Counted before the menu thinks, so a demo started in the first step is recorded as step 1.
      ++gStep;
      menu->Think();
    }
  }
  std::vector<std::string> Visible(std::initializer_list<GameArea*> areas) {
    std::vector<std::string> out;
    for (GameArea* a : areas) out.push_back(a->IsVisible() ? "shown" : "hidden");
    return out;
  }

  testsupport::TempProgramFolder folder;
  profiletest::ProfileUi ui;
  std::unique_ptr<MainMenuScreen> menu;
  void (*savedStart)() = nullptr;
};

TEST_F(MainMenuTest, WidgetsAreMadeInTheirOrder) {
  Build();
  // The expected order is the root, the three profile widgets, six rows of a name box followed by
  // its delete button, and then the remaining twenty, 36 widgets in all.
  std::vector<GameArea*> want = {menu->root, menu->profileValue, menu->profileArrow, menu->profileSelect};
  for (int i = 0; i < 6; ++i) {
    want.push_back(menu->nameBoxes[i]);
    want.push_back(menu->deleteButtons[i]);
  }
  for (GameArea* a : std::initializer_list<GameArea*>{
           menu->play, menu->settings, menu->best, menu->quit, menu->settingsArea, menu->fullscreenBox,
           menu->fullscreenLabel, menu->skinLabel, menu->skinLeft, menu->skinRight, menu->musicDown, menu->musicUp,
           menu->musicValue, menu->musicLabel, menu->soundDown, menu->soundUp, menu->soundValue, menu->soundLabel,
           menu->mp3Label, menu->mp3Box})
    want.push_back(a);
  EXPECT_EQ(gAreaManager->Widgets(), want);
  EXPECT_EQ(menu->play->Caption()->GetText(), "msg65");
  EXPECT_EQ(menu->settings->Caption()->GetText(), "msg64");
  EXPECT_EQ(menu->best->Caption()->GetText(), "msg57");
  EXPECT_EQ(menu->quit->Caption()->GetText(), "msg66");
  // The caption is the row's index counted from 0, so the fifth button reads 4.
  EXPECT_EQ(menu->deleteButtons[4]->Caption()->GetText(), "4");
  EXPECT_EQ(menu->profileValue->GetText(), "Player");
  EXPECT_EQ(menu->mp3Box->maxLength, 24);
  EXPECT_EQ(menu->nameBoxes[0]->maxLength, 7);
  EXPECT_TRUE(menu->nameBoxes[0]->lettersDigitsOnly);
  // The settings area has no parent while the MP3 box hangs from it, so the page does not belong
  // to the root as the play button does.
  EXPECT_EQ(menu->settingsArea->GetParent(), nullptr);
  EXPECT_EQ(menu->mp3Box->GetParent(), menu->settingsArea);
  EXPECT_EQ(menu->play->GetParent(), menu->root);
}

TEST_F(MainMenuTest, Layout) {
  Build();
  struct Row {
    GameArea* area;
    UiRect rect;
  };
  // The fake's text is 8 pixels a letter and 16 high: "msg73" is 40 x 16.
  const int y1 = 140 + 16 + 40, y2 = y1 + 73, y3 = y2 + 40, y4 = y3 + 70;
  // The first name box has the same top, 250, as the play button: the profile rows and the menu
  // buttons share one place and are never meant to be shown together. Rows are 35 high, so the
  // sixth starts at 250 + 5 * 35 = 425.
  const Row rows[] = {
      {menu->root, {0, 0, 800, 600}},
      {menu->profileValue, {612, 215, 755, 250}},
      {menu->profileArrow, {755, 215, 790, 250}},
      {menu->play, {612, 250, 787, 285}},
      {menu->settings, {612, 285, 787, 320}},
      {menu->best, {612, 320, 787, 355}},
      {menu->quit, {612, 355, 787, 390}},
      {menu->nameBoxes[0], {612, 250, 756, 285}},
      {menu->deleteButtons[5], {756, 425, 791, 460}},
      {menu->settingsArea, {0, 0, 600, 600}},
      {menu->fullscreenBox, {30, 64, 56, 88}},
      {menu->fullscreenLabel, {65, 70, 105, 94}},
      {menu->skinLabel, {30, 140, 70, 156}},
      {menu->skinLeft, {124, y1, 157, y1 + 33}},
      {menu->skinRight, {324, y1, 357, y1 + 33}},
      {menu->musicLabel, {30, y2, 100, y2 + 33}},
      {menu->musicDown, {175, y2, 208, y2 + 33}},
      {menu->musicValue, {209, y2, 274, y2 + 33}},
      {menu->musicUp, {275, y2, 308, y2 + 33}},
      {menu->soundLabel, {30, y3, 100, y3 + 33}},
      {menu->soundUp, {275, y3, 308, y3 + 33}},
      {menu->mp3Label, {30, y4, 70, y4 + 33}},
      {menu->mp3Box, {70, y4, 455, y4 + 35}},
  };
  // Adding the area's name to the message tells which row of the table failed.
  for (const Row& r : rows) EXPECT_EQ(Text(r.area->GetRect()), Text(r.rect)) << r.area->GetName();
}

TEST_F(MainMenuTest, ShowLoadsTheSettingsAndPlaysTheWelcome) {
  // Only the volume is stored; it must differ from the default of 90 to prove that the file was
  // read.
  folder.Write("Profiles/Player/user.settings", "music_vol=30\r\n");
  Build();
  EXPECT_TRUE(menu->play->IsFocused());
  EXPECT_EQ(menu->profiles->settings.musicVolume, 30);
  EXPECT_TRUE(ui.HasLogged("Main menu screen shown."));
  EXPECT_EQ(ui.calls.back(), std::string("stream ") + kWelcomeMusic + " loop");
  EXPECT_EQ(Visible({menu->play, menu->nameBoxes[0], menu->deleteButtons[0], menu->settingsArea}),
            (std::vector<std::string>{"shown", "hidden", "hidden", "hidden"}));
  const std::vector<std::string> images = {
      "Data\\Images\\Gui\\MainMenu\\mainmenu.rgb", "Data\\Images\\Gui\\MainMenu\\bk_scores.rgb",
      "Data\\Images\\Gui\\bk_iron.rgb", "Data\\Images\\Gui\\MainMenu\\bk.rgb", "Data\\Images\\Gui\\ship.rgb"};
  // Stops the test before the next line steps back five places in a list that may be shorter. Only
  // the last five images are compared, so others may be loaded ahead of them.
  ASSERT_GE(ui.preloaded.size(), images.size());
  EXPECT_EQ(std::vector<std::string>(ui.preloaded.end() - 5, ui.preloaded.end()), images);
}

// (stored volume, button) -> the volume and its label; a hand-edited 95 or 5 ends at 100 or 0.
TEST_F(MainMenuTest, VolumesStepByTenInsideTheirRange) {
  struct Case {
    int32_t start;
    bool up;
    int32_t want;
  } cases[] = {{0, false, 0},  {100, true, 100}, {90, true, 100}, {10, false, 0},
               {50, true, 60}, {95, true, 100},  {5, false, 0},   {95, false, 85}};
  Build();
  menu->ToggleSettingsPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << (c.up ? " up" : " down"));
    // The stored values are set directly, past the buttons, the way a hand-edited file would bring
    // them in.
    menu->profiles->settings.musicVolume = c.start;
    menu->profiles->settings.soundVolume = c.start;
    // With an MP3 player present a music step goes to both the stream and the player, which is why
    // three calls are expected from two buttons.
    ui.mp3Exists = true;
    ui.calls.clear();
    if (c.up) {
      menu->MusicVolumeUp();
      menu->SoundVolumeUp();
    } else {
      menu->MusicVolumeDown();
      menu->SoundVolumeDown();
    }
    EXPECT_EQ(menu->profiles->settings.musicVolume, c.want);
    EXPECT_EQ(menu->profiles->settings.soundVolume, c.want);
    EXPECT_EQ(menu->musicValue->GetText(), std::to_string(c.want) + "%");
    EXPECT_EQ(menu->soundValue->GetText(), std::to_string(c.want) + "%");
    const std::string v = std::to_string(c.want);
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"music volume " + v, "mp3 volume " + v, "sound volume " + v}));
  }
}

TEST_F(MainMenuTest, SettingsPageRoundTrip) {
  Build();
  menu->ToggleSettingsPage();
  EXPECT_EQ(menu->settings->Caption()->GetText(), "msg63");
  EXPECT_EQ(Visible({menu->settingsArea, menu->play, menu->best, menu->quit, menu->profileSelect, menu->settings}),
            (std::vector<std::string>{"shown", "hidden", "hidden", "hidden", "hidden", "shown"}));
  EXPECT_FALSE(menu->fullscreenBox->checked);  // the fake display is windowed
  EXPECT_EQ(menu->mp3Box->GetText(), "mp3");
  EXPECT_EQ(menu->musicValue->GetText(), "90%");
  // Changes one value from its default of 90, so the file read below shows that closing the page
  // saved it.
  menu->MusicVolumeDown();
  ui.calls.clear();
  menu->settings->DoEscape();  // Esc on the settings button closes the page
  EXPECT_EQ(menu->settings->Caption()->GetText(), "msg64");
  EXPECT_EQ(Visible({menu->settingsArea, menu->play, menu->best, menu->quit, menu->profileSelect}),
            (std::vector<std::string>{"hidden", "shown", "shown", "shown", "shown"}));
  // The whole file is compared, so the untouched settings must be written too, with their defaults
  // and in the order of their keys.
  EXPECT_EQ(folder.Read("Profiles/Player/user.settings"),
            "alpha=1\r\nfirst_help=0\r\nmp3dir=mp3\r\nmusic_vol=80\r\nskin=7\r\nsound_vol=100\r\n");
  // The welcome plays on when it plays already.
  ui.streamed = kWelcomeMusic;
  menu->ToggleSettingsPage();
  ui.calls.clear();
  menu->settingsArea->DoEscape();
  EXPECT_TRUE(menu->settings->IsFocused());
  EXPECT_FALSE(menu->SettingsPageOpen());
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"sound volume 100", "music volume 80"}));
}

TEST_F(MainMenuTest, TheFullScreenBoxShowsTheModeTheDisplayIsIn) {
  Build();
  menu->ToggleSettingsPage();
  menu->fullscreenLabel->Activate();  // the switch does nothing on the fake: still windowed
  EXPECT_FALSE(menu->fullscreenBox->checked);
  // Now the display reports full screen, so the box turns checked because of the mode it reads
  // back, not because it was clicked.
  ui.windowed = false;
  menu->fullscreenBox->Activate();
  EXPECT_TRUE(menu->fullscreenBox->checked);
}

TEST_F(MainMenuTest, IdleDemosAreTriedAtStep1202ThenEvery2404) {
  Build();
  Step(1201);
  EXPECT_EQ(gDemoStarts, 0);
  Step(1);
  EXPECT_EQ(gDemoStartSteps, (std::vector<uint32_t>{1202}));
  // 1202 + 2 * 2404 = 6010, so the last step taken is just the one on which the third try is due.
  Step(2404 * 2);
  EXPECT_EQ(gDemoStartSteps, (std::vector<uint32_t>{1202, 3606, 6010}));
}

// What stands in the way at the try of step 1202: the try is spent and the next comes 2404 steps later.
TEST_F(MainMenuTest, AnIdleTryThatFailsStartsTheCountAgain) {
  struct Case {
    const char* what;
    std::function<void(MainMenuTest&)> before;  // run just before step 1202
  } cases[] = {
      {"a mouse move 2999 ms before",
       [](MainMenuTest& t) {
         // Step 1202 will come 16 ms from now, so going back 2983 ms dates the move 2999 ms before
         // it. The clock then returns to where it was, and the other timing is undisturbed.
         platform::AdvanceVirtualClock(16 - 2999);
         gAreaManager->Dispatch(kUiMouseMove, 5, 5, 0);
         platform::AdvanceVirtualClock(2999 - 16);
       }},
      {"the panel open", [](MainMenuTest& t) {
         // The panel opens only when there is a table to show; with none the toggle would bring up
         // a message box and test another obstacle.
         BestPlayers::Save({"A"}, {5});
         t.menu->ToggleBestPlayers();
       }},
      {"the play button hidden", [](MainMenuTest& t) { t.menu->ToggleSettingsPage(); }},
      {"a message box", [](MainMenuTest&) { ShowMessageBox("hello"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gIdleSteps = 0;
    gIdleLevel = 2;
    gIdleDelay = 0;
    gDemoStartSteps.clear();
    gStep = 0;
    Build();
    Step(1201);
    c.before(*this);
    Step(1);
    EXPECT_TRUE(gDemoStartSteps.empty());
    // Only one of these three applies in a given case; the checks let one loop body undo whichever
    // obstacle was set.
    if (IsMessageBoxShown()) CloseMessageBox();
    if (menu->SettingsPageOpen()) menu->ToggleSettingsPage();
    if (menu->panelOpen) menu->ToggleBestPlayers();
    Step(2404);
    EXPECT_EQ(gDemoStartSteps, (std::vector<uint32_t>{1202 + 2404}));
    ClearCurrentScreen();
    // Build makes the new menu before the assignment frees the old one, so without this two menus
    // would have widgets in the area manager at once.
    menu.reset();
  }
}

TEST_F(MainMenuTest, KeysAndClicksAreNoActivity) {
  Build();
  Step(1150);
  gAreaManager->Dispatch(kUiKeyDown, 0, 0, 'a');
  gAreaManager->Dispatch(kUiKeyUp, 0, 0, 'a');
  gAreaManager->Dispatch(kUiLButtonDown, 5, 5, 0);
  gAreaManager->Dispatch(kUiLButtonUp, 5, 5, 0);
  // 1150 + 52 = 1202: the try comes on its usual step, so the key and the click did not set the
  // count back.
  Step(52);
  EXPECT_EQ(gDemoStartSteps, (std::vector<uint32_t>{1202}));
}

TEST_F(MainMenuTest, BestPanelSlidesInAndClosesAfterSevenSeconds) {
  Build();
  menu->ToggleBestPlayers();  // no table: message 89, the panel stays closed
  EXPECT_FALSE(menu->panelOpen);
  ASSERT_TRUE(IsMessageBoxShown());
  EXPECT_EQ(MessageBoxShownText(), "msg89");
  CloseMessageBox();

  BestPlayers::Insert("Anna", 123456, "msg76");
  menu->ToggleBestPlayers();
  EXPECT_TRUE(menu->panelOpen);
  // The list is filled up to 20 rows although only one score was inserted.
  EXPECT_EQ(menu->bestNames.size(), 20u);
  // The panel starts at -600 and comes down 10 a step, so 59 steps leave it at -10 and the 60th
  // brings it to 0, where it stays.
  Step(59);
  EXPECT_EQ(menu->panelY, -10);
  Step(1);
  EXPECT_EQ(menu->panelY, 0);
  Step(10);
  EXPECT_EQ(menu->panelY, 0);
  // 7000 ms after opening it closes: 437 steps of 16 ms is 6992, the 438th passes 7000.
  Step(437 - 70);
  EXPECT_TRUE(menu->panelOpen);
  Step(1);
  EXPECT_FALSE(menu->panelOpen);
  // The step that closes the panel also moves it, so it is already 10 up and needs only 59 more to
  // reach -600.
  EXPECT_EQ(menu->panelY, -10);
  Step(59);
  EXPECT_EQ(menu->panelY, -600);
  Step(5);
  EXPECT_EQ(menu->panelY, -600);

  // The best button closes it early.
  menu->ToggleBestPlayers();
  Step(3);
  menu->ToggleBestPlayers();
  EXPECT_FALSE(menu->panelOpen);
  Step(3);
  // Three steps down and three up cancel out: -600, -570, -600. Closing early turns the panel
  // round from where it is.
  EXPECT_EQ(menu->panelY, -600);
}

TEST_F(MainMenuTest, TheTableShowsRanksNamesAndScores) {
  BestPlayers::Save({"Anna", "Bo"}, {123456, 99999});
  Build();
  menu->ToggleBestPlayers();
  // Sixty steps bring the panel fully down, so the coordinates below are final and not those of a
  // slide.
  Step(60);
  ui.drawn.clear();
  menu->Paint();
  std::vector<std::string> what;
  for (const auto& d : ui.drawn) what.push_back(d.what + "@" + std::to_string(d.x) + "," + std::to_string(d.y));
  // The order matters because later pictures cover earlier ones: the backdrop, the panel with its
  // text, then the iron column on the right. 123456 is shortened to 123K while 99999 is written in
  // full, and rows are 18 apart.
  EXPECT_EQ(what, (std::vector<std::string>{
                      "Data\\Images\\Gui\\MainMenu\\mainmenu.rgb@0,0", "Data\\Images\\Gui\\MainMenu\\bk_scores.rgb@0,0",
                      "text:msg78@0,30", "text:1.@25,76", "text:Anna@175,76", "text:123K@475,76", "text:2.@25,94",
                      "text:Bo@175,94", "text:99999@475,94", "Data\\Images\\Gui\\bk_iron.rgb@600,0"}));
}

TEST_F(MainMenuTest, TheMp3FolderRestartsTheMusicOnceASecondAfterTheLastKey) {
  ui.mp3Exists = true;
  Build();
  menu->ToggleSettingsPage();
  menu->mp3Box->SetFocus();
  ui.calls.clear();
  const uint32_t start = platform::TickCount();
  // Sets the clock from a fixed start and not from the previous key, so the times in the calls
  // below can be read as one line.
  auto typeAt = [&](uint32_t t, char c) {
    platform::SetVirtualClock(start + t);
    gAreaManager->Dispatch(kUiKeyDown, 0, 0, c);
  };
  typeAt(0, 'a');
  typeAt(500, 'b');
  typeAt(900, 'c');
  // Each key moves the restart to 1000 ms after itself, so only the last one, at 900, counts: 900
  // + 1000 = 1900.
  EXPECT_EQ(menu->musicRestartAt, start + 1900);
  platform::SetVirtualClock(start + 1900);
  menu->Think();
  // The moment itself is still too early; the restart waits until the clock has passed it, one
  // millisecond later.
  EXPECT_TRUE(ui.calls.empty());
  platform::SetVirtualClock(start + 1901);
  menu->Think();
  EXPECT_EQ(menu->profiles->settings.mp3Folder, "mp3abc");
  // The old music is stopped and the player shut down before the new folder is given, and the
  // welcome starts last. The folder is the default mp3 with the typed letters added at its end.
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"stop all", "mp3 finalize", "mp3 folder mp3abc",
                                                std::string("stream ") + kWelcomeMusic + " loop"}));
  ui.calls.clear();
  // A second think at the same time does nothing more, so the restart is cleared once it has run.
  menu->Think();
  EXPECT_TRUE(ui.calls.empty());
}

TEST_F(MainMenuTest, WithoutAnMp3PlayerTheFolderNeverSilencesTheMusic) {
  Build();
  menu->ToggleSettingsPage();
  menu->mp3Box->SetFocus();
  ui.calls.clear();
  gAreaManager->Dispatch(kUiKeyDown, 0, 0, 'x');
  // Past the 1000 ms wait, so the pending change is handled. The folder is still stored, though no
  // call is made.
  platform::AdvanceVirtualClock(1001);
  menu->Think();
  EXPECT_TRUE(ui.calls.empty());  // nothing stopped
  EXPECT_EQ(menu->profiles->settings.mp3Folder, "mp3x");
}

TEST_F(MainMenuTest, ALookTheSkinLacksBecomesItsLastOne) {
  EngineResManager res(true);
  gResManager = &res;
  res.OpenPackages();
  gSkinManager = new SkinManager(false);
  // The looks are numbered from 0, so with three of them the last is 2 and a stored 40 is brought
  // down to it. The file must exist before the menu is built.
  const std::vector<uint8_t> anim = EncodeAnimFile({0, 1, 2}, {}, 3);  // three looks
  folder.Write("Data/Objects/Ship/Body/anim", std::string(anim.begin(), anim.end()));
  folder.Write("Profiles/Player/user.settings", "skin=40\r\n");
  Build();
  EXPECT_EQ(menu->profiles->settings.skin, 2);
  EXPECT_EQ(menu->profiles->ShipSkin(), 2);  // what play gives the ship
  menu->ToggleSettingsPage();
  EXPECT_EQ(menu->shipPreview.sequence, 2u);
  menu->OnSkinNext();
  EXPECT_EQ(menu->profiles->settings.skin, 2);
  menu->OnSkinPrev();
  menu->OnSkinPrev();
  // The third step back finds 0 already reached and stays there: 2, 1, 0, 0.
  menu->OnSkinPrev();
  EXPECT_EQ(menu->profiles->settings.skin, 0);
  EXPECT_EQ(menu->shipPreview.sequence, 0u);
  menu->OnSkinNext();
  menu->ToggleSettingsPage();
  EXPECT_EQ(folder.Read("Profiles/Player/user.settings"),
            "alpha=1\r\nfirst_help=0\r\nmp3dir=mp3\r\nmusic_vol=90\r\nskin=1\r\nsound_vol=100\r\n");
  ClearCurrentScreen();
  // The menu goes before the skin manager, and the resource manager's global is cleared before the
  // local object it points to leaves scope.
  menu.reset();
  delete gSkinManager;
  gSkinManager = nullptr;
  gResManager = nullptr;
}

TEST_F(MainMenuTest, ALookTheSkinLacksIsNeverShown) {
  folder.Write("Profiles/Player/user.settings", "skin=40\r\n");
  Build();
  // Without a ship skin there are no looks: the setting stays as it is, nothing is indexed.
  menu->ToggleSettingsPage();
  menu->OnSkinNext();
  menu->OnSkinPrev();
  EXPECT_EQ(menu->profiles->settings.skin, 40);
}

TEST_F(MainMenuTest, TheSelectorCutsNamesAndEndsWithTheNewProfileItem) {
  folder.Write("Profiles/list.cfg", "Abcdefghij\r\nBo\r\n");
  Build();
  menu->FillProfileSelector();
  // The first name is cut to seven characters, the same length the name boxes accept, and the
  // current name is the cut one.
  EXPECT_EQ(menu->profileSelect->items, (std::vector<std::string>{"Abcdefg", "Bo", "<...>"}));
  EXPECT_EQ(menu->profileValue->GetText(), "Abcdefg");
  EXPECT_EQ(menu->profiles->Name(), "Abcdefg");
}

TEST_F(MainMenuTest, TheProfileListPage) {
  SettingsFile config;
  folder.Write("game.cfg", "profile Bo\r\n");
  config.Load("game.cfg");
  // The global points to a local object. It must stay set until the menu is destroyed, since that
  // is when the current name is written, and be cleared before the test returns.
  gConfig = &config;
  folder.Write("Profiles/list.cfg", "Anna\r\nBo\r\n");
  folder.Write("Profiles/Cleo/user.settings", "skin=2\r\n");
  Build();
  EXPECT_EQ(menu->nameBoxes[1]->GetText(), "Bo");

  // The value label opens the list: the menu buttons go, the list is saved as the rows hold it.
  menu->profileValue->Activate();
  EXPECT_TRUE(menu->profileSelect->IsOpen());
  EXPECT_EQ(Visible({menu->play, menu->settings, menu->best, menu->quit, menu->nameBoxes[0]}),
            (std::vector<std::string>{"hidden", "hidden", "hidden", "hidden", "hidden"}));
  EXPECT_EQ(folder.Read("Profiles/list.cfg"), "Anna\r\nBo\r\n");
  EXPECT_EQ(folder.Read("game.cfg"), "profile Bo\r\n");

  // "<...>" opens the page of rows; the current name stays what it was.
  menu->profileSelect->SetPending(2);
  menu->OnProfileArrow();
  EXPECT_EQ(menu->profiles->Name(), "Bo");
  EXPECT_EQ(Visible({menu->play, menu->nameBoxes[0], menu->deleteButtons[5]}),
            (std::vector<std::string>{"hidden", "shown", "shown"}));

  // A new name in a free row, a deleted one; the change counts at the next apply.
  menu->nameBoxes[3]->SetText("Cleo");
  menu->OnDeleteProfile(menu->deleteButtons[0]);
  EXPECT_EQ(menu->nameBoxes[0]->GetText(), "");
  // Deleting and typing change the rows only. The players' list keeps Anna and lacks Cleo until
  // the rows are applied.
  EXPECT_EQ(menu->profiles->Players(), (std::vector<std::string>{"Anna", "Bo"}));
  menu->ApplyProfileList();
  // Applying skips the empty rows, so row 1 with Bo and row 3 with Cleo become entries 0 and 1.
  EXPECT_EQ(menu->profileSelect->items, (std::vector<std::string>{"Bo", "Cleo", "<...>"}));
  EXPECT_EQ(folder.Read("Profiles/list.cfg"), "Bo\r\nCleo\r\n");

  // Choosing a name makes it current with its settings and brings the menu back.
  menu->profileSelect->SetPending(1);
  menu->profileSelect->Close();
  EXPECT_EQ(menu->profiles->Name(), "Cleo");
  EXPECT_EQ(menu->profiles->settings.skin, 2);
  EXPECT_EQ(Visible({menu->play, menu->settings, menu->nameBoxes[0]}),
            (std::vector<std::string>{"shown", "shown", "hidden"}));
  ClearCurrentScreen();
  menu.reset();  // the profiles go: the current name is written to game.cfg
  EXPECT_EQ(folder.Read("game.cfg"), "profile Cleo\r\n");
  gConfig = nullptr;
}

TEST_F(MainMenuTest, TheLastNameCannotBeRemoved) {
  folder.Write("Profiles/list.cfg", "Anna\r\n");
  Build();
  menu->OnDeleteProfile(menu->deleteButtons[0]);  // the only named row
  EXPECT_EQ(menu->nameBoxes[0]->GetText(), "Anna");
  // Emptying every row by hand keeps the current player in the list.
  menu->nameBoxes[0]->SetText("");
  menu->ApplyProfileList();
  EXPECT_EQ(menu->profiles->Players(), (std::vector<std::string>{"Anna"}));
  EXPECT_EQ(menu->profiles->Name(), "Anna");
  EXPECT_EQ(folder.Read("Profiles/list.cfg"), "Anna\r\n");
  // The rows shown again hold the list as it is.
  menu->profileSelect->SetPending(1);
  menu->profileSelect->Close();
  EXPECT_EQ(menu->nameBoxes[0]->GetText(), "Anna");
}

}  // namespace
