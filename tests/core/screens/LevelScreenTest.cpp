// The level screen: pack order and checks, the layout, unlocking, difficulty, and where each click leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "EngineGameres.h"
#include "FakeUiServices.h"
#include "ResPack.h"
#include "GameAreaManager.h"
#include "GameUiButton.h"
#include "GameUiLabel.h"
#include "InGameFixture.h"
#include "InGameScreen.h"
#include "LevelScreen.h"
#include "ProfileMgr.h"
#include "TestSupport.h"

namespace {

// Writes a rectangle as "left,top,right,bottom", so that one EXPECT_EQ compares all four edges and
// a failure prints them readably.
std::string Text(const UiRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Stands for the main menu: counts how often it became current.
class MenuStub : public Screen {
 public:
  void Create() override {}
  void Arrange() override {}
  void Show() override {
    active = true;
    ++shows;
  }
  void Hide() override { active = false; }
  void Think() override {}
  // Never reset, so it counts over the whole test.
  int shows = 0;
};

// A test writes its pack files and progress first and calls Build afterwards, because the screen
// gets its packs from those files. The files stay in the temporary folder across several Build and
// TearDown rounds in one test, so a later round has to overwrite or remove what an earlier one
// left.
class LevelScreenTest : public ::testing::Test {
 protected:
  // A pack configuration file "Data\Packs\<file>.cfg" with a map list of MAPS lines.
  void Pack(const std::string& file, const std::string& savepoint, int icons, int maps) {
    // Two maps of pack "a" give the lines a_0 and a_1. The map count is independent of the icon
    // count, so a pack can have more icons than maps or fewer.
    std::string list;
    for (int i = 0; i < maps; ++i) list += file + "_" + std::to_string(i) + "\r\n";
    folder.Write("Data/Packs/" + file + ".lst", list);
    folder.Write("Data/Packs/" + file + ".cfg",
                 "savepoint=" + savepoint + "\r\nmaplist=Data\\Packs\\" + file + ".lst\r\nicons_count=" +
                     std::to_string(icons) + "\r\nicons_path=Data\\Packs\\" + file +
                     "\r\nlevelpack_btn_default=Data\\Images\\" + file + ".rgb\r\nlevelpack_btn_down=Data\\Images\\" +
                     file + "_down.rgb\r\n");
    // The button takes its size from this image, 180 by 88, which the Layout test relies on.
    ui.ui.images["Data\\Images\\" + file + ".rgb"] = {{180, 88}};
  }
  // Each line has the form name=path of the configuration file.
  void PackList(const std::string& text) { folder.Write("Data/Text/levelpacks.txt", text); }

  // The order matters. The progress records are set up from the savepoints before either screen is
  // created, the game screen exists before a level can start in it, and the level screen becomes
  // current only when its way back to the menu is set.
  void Build() {
    profiles = std::make_unique<ProfileMgr>();
    screen = std::make_unique<LevelScreen>();
    profiles->ResetProgressList(screen->Savepoints());
    ingame = std::make_unique<InGameScreen>();
    // A plain pointer that owns nothing; TearDown has to null it before the game screen is
    // destroyed.
    gInGameScreen = ingame.get();
    ingame->Create();
    screen->Create();
    screen->menu = &menu;
    SetCurrentScreen(screen.get());
  }
  // Some tests call this by hand, and gtest calls it once more at the end, so every step must bear
  // repeating; resetting an empty unique_ptr does nothing. The current screen is cleared first so
  // that it can't point at a destroyed object.
  void TearDown() override {
    ClearCurrentScreen();
    screen.reset();
    gInGameScreen = nullptr;
    ingame.reset();
    profiles.reset();
  }
  // Null for a pack that was refused or whose configuration did not load. The index counts such
  // packs too.
  GameButton* PackButton(size_t i) { return screen->packs[i]->info.button; }
  // The pointers belong to the screen. Fetch them anew after opening a pack, since a click can
  // change the number of icons, and don't keep them past TearDown.
  std::vector<GameButton*> Icons(size_t pack) {
    std::vector<GameButton*> out;
    for (const LevelIcon& icon : screen->packs[pack]->info.icons) out.push_back(icon.button);
    return out;
  }
  std::vector<std::string> PackNames() {
    std::vector<std::string> out;
    for (const auto& pack : screen->packs) out.push_back(pack->info.name);
    return out;
  }
  // The player's progress file for a pack: furthest level FURTHEST.
  void Furthest(const std::string& savepoint, int32_t furthest) {
    LevelProgress r;
    r.savepoint = savepoint;
    r.furthest = furthest;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(r.Save("Player"));
  }

  // Members are destroyed from last to first, so the folder and the fake services outlive the
  // screens and the profiles that use them.
  testsupport::TempProgramFolder folder;
  uitest::UiFixture ui;
  ingametest::MapFunctions functions;
  MenuStub menu;
  std::unique_ptr<ProfileMgr> profiles;
  std::unique_ptr<InGameScreen> ingame;
  std::unique_ptr<LevelScreen> screen;
};

TEST_F(LevelScreenTest, PacksComeInTheOrderOfTheirLowerCaseNames) {
  Pack("z", "z.sav", 1, 1);
  Pack("a", "a.sav", 1, 1);
  // In plain byte order "Zeta" would come before "alpha", as capitals sort below small letters.
  // The line without a name and the one without a path add no pack.
  PackList("Zeta=Data\\Packs\\z.cfg\r\nalpha=Data\\Packs\\a.cfg\r\n=Data\\Packs\\a.cfg\r\nempty=\r\n");
  Build();
  EXPECT_EQ(PackNames(), (std::vector<std::string>{"alpha", "zeta"}));
  EXPECT_EQ(screen->Savepoints(), (std::vector<std::string>{"a.sav", "z.sav"}));
  ASSERT_EQ(profiles->progress.size(), 2u);
  // The records stand in pack order, so one index serves both lists.
  EXPECT_EQ(profiles->progress[1].savepoint, "z.sav");
  EXPECT_EQ(screen->packs[1]->info.index, 1);
}

// Every copy of the list adds its packs; a pack named twice keeps the path of the copy met
// first (the loose file, then the packages in order).
TEST_F(LevelScreenTest, PackListsOfEverySourceAreMergedTheFirstCopyWinning) {
  Pack("a", "a.sav", 1, 1);
  Pack("b", "b.sav", 1, 1);
  Pack("c", "c.sav", 1, 1);
  PackList("alpha=Data\\Packs\\a.cfg\r\n");
  respack::Writer w;
  const std::string packed = "alpha=Data\\Packs\\c.cfg\r\nbeta=Data\\Packs\\b.cfg\r\n";
  // The packed list names alpha again with another configuration. The loose file is met first, so
  // c.cfg is not used and c.sav must not turn up among the savepoints.
  w.Add("data\\text\\levelpacks.txt", std::vector<uint8_t>(packed.begin(), packed.end()));
  const std::vector<uint8_t> bytes = w.Build();
  folder.Write("Data/packs.res", std::string(bytes.begin(), bytes.end()));
  EngineResManager res(true);
  gResManager = &res;
  // The packages have to be open before Build, which reads the pack lists.
  res.OpenPackages();
  Build();
  EXPECT_EQ(PackNames(), (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_EQ(screen->packs[0]->info.configPath, "Data\\Packs\\a.cfg");
  EXPECT_EQ(screen->Savepoints(), (std::vector<std::string>{"a.sav", "b.sav"}));
  // The screens must go while the resource manager still exists. It is a local of this test and
  // would be destroyed before gtest's own TearDown call.
  TearDown();
  gResManager = nullptr;
}

// A pack whose savepoint can't be a progress file of its own gets no button; the others do.
TEST_F(LevelScreenTest, HostileSavepointsGetNoButton) {
  // Refused are an empty name, names with a folder part in either slash style, user.settings, and
  // GOOD.SAV, which repeats good.sav when case is ignored.
  struct Case {
    const char* file;
    const char* savepoint;
    bool button;
  } cases[] = {
      {"p0", "good.sav", true},       {"p1", "", false},           {"p2", "..\\x.sav", false},
      {"p3", "../x.sav", false},      {"p4", "user.settings", false}, {"p5", "GOOD.SAV", false},  // a repeat
      {"p6", "sub\\x.sav", false},    {"p7", "other.sav", true},
  };
  std::string list;
  for (const Case& c : cases) {
    Pack(c.file, c.savepoint, 2, 2);
    list += std::string(c.file) + "=Data\\Packs\\" + c.file + ".cfg\r\n";
  }
  list += "p8=Data\\Packs\\missing.cfg\r\n";
  PackList(list);
  Build();
  // Refused packs stay in the list: eight cases and p8 make nine. The names p0 to p8 sort in this
  // order, so pack i is case i.
  ASSERT_EQ(screen->packs.size(), 9u);
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(cases[i].savepoint);
    EXPECT_EQ(PackButton(i) != nullptr, cases[i].button);
    if (PackButton(i)) { EXPECT_TRUE(PackButton(i)->IsVisible()); }
  }
  EXPECT_EQ(PackButton(8), nullptr);  // its configuration does not load
  int logged = 0;
  // rfind with position 0 can match only at the start of the line, which makes this a prefix test.
  for (const std::string& line : ui.ui.logged) logged += line.rfind("Invalid savepoint of level pack", 0) == 0;
  // One line each for p1 to p6. The pack with the missing configuration adds none.
  EXPECT_EQ(logged, 6);
  // The records still follow the packs, one per pack; the refused ones have no file name.
  ASSERT_EQ(profiles->progress.size(), 9u);
  // Pack 4 asked for user.settings. Its record stays to keep the indexes aligned, but with an
  // empty name.
  EXPECT_EQ(profiles->progress[4].savepoint, "");
}

TEST_F(LevelScreenTest, Layout) {
  Pack("a", "a.sav", 25, 25);
  Pack("b", "b.sav", 3, 3);
  PackList("a=Data\\Packs\\a.cfg\r\nb=Data\\Packs\\b.cfg\r\n");
  Build();
  // Two packs: centred at (300, 252) and (300, 349), as big as their image.
  EXPECT_EQ(Text(PackButton(0)->GetRect()), Text(UiRect{210, 208, 390, 296}));
  EXPECT_EQ(Text(PackButton(1)->GetRect()), Text(UiRect{210, 305, 390, 393}));
  const UiRect boxes[3] = {{612, 270, 647, 305}, {612, 305, 647, 340}, {612, 340, 647, 375}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Text(screen->boxes[k]->GetRect()), Text(boxes[k]));
    // The fake font is 8 pixels a character: "msg67" has five, so the label is 40 wide and runs
    // from the box's right edge at 647 to 687.
    const int w = static_cast<int>(("msg" + std::to_string(67 + k)).size()) * 8;
    EXPECT_EQ(Text(screen->labels[k]->GetRect()), Text(UiRect{647, boxes[k].top, 647 + w, boxes[k].bottom}));
  }
  EXPECT_EQ(Text(screen->back->GetRect()), Text(UiRect{612, 395, 787, 430}));
  EXPECT_TRUE(screen->back->IsFocused());
  EXPECT_EQ(std::count(ui.ui.logged.begin(), ui.ui.logged.end(), "Level screen shown."), 1);
  EXPECT_EQ(screen->back->Caption()->GetText(), "msg63");

  // The grid has ten icons to a row, each 50 by 50, in steps of 56 from (24, 22). Icon 12 is in
  // row 1, column 2: 24 + 2 * 56 = 136 and 22 + 56 = 78. Icon 24 is in row 2, column 4, at (248,
  // 134).
  screen->OnPackClick(screen->packs[0].get());
  const auto icons = Icons(0);
  ASSERT_EQ(icons.size(), 25u);
  EXPECT_EQ(Text(icons[0]->GetRect()), Text(UiRect{24, 22, 74, 72}));
  EXPECT_EQ(Text(icons[12]->GetRect()), Text(UiRect{136, 78, 186, 128}));
  EXPECT_EQ(Text(icons[24]->GetRect()), Text(UiRect{248, 134, 298, 184}));
  EXPECT_EQ(icons[12]->normalImage, "Data\\Packs\\a\\00012.rgb");
  EXPECT_EQ(icons[12]->Caption()->GetText(), "12");
  // The caption holds the level number but is not drawn.
  EXPECT_FALSE(icons[12]->showCaption);
  // Coming back to the screen shows the pack buttons, never a grid left open.
  screen->CloseGrids();
  // Going to the menu and back runs the screen's Hide and Show.
  SetCurrentScreen(&menu);
  SetCurrentScreen(screen.get());
  EXPECT_TRUE(PackButton(0)->IsVisible());
  for (GameButton* icon : icons) EXPECT_FALSE(icon->IsVisible());
}

TEST(LevelIconNames, FiveDigits) {
  EXPECT_EQ(LevelIconImage("Icons", 0), "Icons\\00000.rgb");
  // A path that already ends in a backslash gets no second one, and an empty path gets none at
  // all.
  EXPECT_EQ(LevelIconImage("Icons\\", 42), "Icons\\00042.rgb");
  EXPECT_EQ(LevelIconImage("Icons", 123), "Icons\\00123.rgb");
  EXPECT_EQ(LevelIconImage("", 7), "00007.rgb");
}

// icons_count and the map list's length, the player's furthest level -> the icons that can be chosen.
TEST_F(LevelScreenTest, OnlyReachedLevelsCanBeChosen) {
  // An icon can be chosen if its number is at most the furthest level, or if it lies past the map
  // list. With 6 icons, 3 maps and furthest 0 that leaves 0, 3, 4 and 5 open. A missing progress
  // file counts like furthest 0.
  struct Case {
    const char* what;
    int icons, maps, furthest;  // furthest -1: no progress file
    int count;                  // icons made
    std::vector<int> open;      // choosable icons
  } cases[] = {
      {"new player", 5, 5, -1, 5, {0}},
      {"furthest 3 of 25", 25, 25, 3, 25, {0, 1, 2, 3}},
      {"icons past the map list stay open", 6, 3, 0, 6, {0, 3, 4, 5}},
      {"every level won", 3, 3, 3, 3, {0, 1, 2}},
      {"a huge icons_count is capped", 100000, 2, 0, kMaxLevelIcons, {}},
      {"a negative icons_count makes none", -4, 2, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rounds share one folder, so without this the progress of the last round would decide the
    // "new player" kind of case.
    testsupport::RemoveTree(folder.Path() + "Profiles");
    Pack("a", "a.sav", c.icons, c.maps);
    PackList("a=Data\\Packs\\a.cfg\r\n");
    if (c.furthest >= 0) Furthest("a.sav", c.furthest);
    Build();
    screen->OnPackClick(screen->packs[0].get());
    EXPECT_FALSE(PackButton(0)->IsVisible());
    // Opening a pack also makes it the current one for the progress records.
    EXPECT_EQ(profiles->currentPack, 0);
    const auto icons = Icons(0);
    ASSERT_EQ(static_cast<int>(icons.size()), c.count);
    std::vector<int> open;
    for (int i = 0; i < c.count; ++i)
      if (icons[i]->IsVisible()) open.push_back(i);
    // The open icons are too many to list, so they are counted. With two maps and furthest 0 only
    // icon 1 is locked.
    if (std::string(c.what) == "a huge icons_count is capped") {
      EXPECT_EQ(open.size(), static_cast<size_t>(kMaxLevelIcons) - 1);  // level 1 is locked
    } else {
      EXPECT_EQ(open, c.open);
    }
    // With no icons there is no element 0 to look at.
    if (c.count > 0) { EXPECT_TRUE(icons[0]->IsFocused()); }
    TearDown();
  }
}

TEST_F(LevelScreenTest, DifficultyBoxes) {
  // The difficulty boxes work without any pack.
  PackList("");
  Build();
  EXPECT_EQ(screen->GetDifficulty(), 1);  // the middle box starts checked
  // Checking a box clears the others, but a checked box can also be switched off, and then the
  // difficulty falls back to 0, the same value as box 0.
  screen->boxes[1]->Activate();           // unchecking it leaves none
  EXPECT_FALSE(screen->boxes[1]->checked);
  EXPECT_EQ(screen->GetDifficulty(), 0);
  // Activating a label acts on the box beside it.
  screen->labels[2]->Activate();
  EXPECT_EQ(screen->GetDifficulty(), 2);
  EXPECT_FALSE(screen->boxes[0]->checked);
  EXPECT_FALSE(screen->boxes[1]->checked);
  EXPECT_TRUE(screen->boxes[2]->checked);
  screen->boxes[0]->Activate();
  EXPECT_TRUE(screen->boxes[0]->checked);
  EXPECT_FALSE(screen->boxes[2]->checked);
  screen->labels[0]->Activate();  // toggles its own box off
  EXPECT_FALSE(screen->boxes[0]->checked);
  // The mouse over a label gives the focus to its box, not to the label.
  screen->labels[1]->DoMouseEnter();
  EXPECT_TRUE(screen->boxes[1]->IsFocused());
}

TEST_F(LevelScreenTest, BackClosesThePackThenLeaves) {
  Pack("a", "a.sav", 3, 3);
  PackList("a=Data\\Packs\\a.cfg\r\n");
  Build();
  screen->OnPackClick(screen->packs[0].get());
  EXPECT_EQ(screen->openPack, screen->packs[0].get());
  ASSERT_TRUE(Icons(0)[0]->IsFocused());
  // The key goes to the focused icon and has to reach the screen from there. With a pack open it
  // only closes that pack.
  gAreaManager->Dispatch(kUiKeyDown, 0, 0, 27);  // Esc, to the focused icon
  EXPECT_EQ(screen->openPack, nullptr);
  // -1 stands for no open pack.
  EXPECT_EQ(profiles->currentPack, -1);
  EXPECT_TRUE(PackButton(0)->IsVisible());
  for (GameButton* icon : Icons(0)) EXPECT_FALSE(icon->IsVisible());
  EXPECT_TRUE(IsCurrentScreen(screen.get()));
  // With no pack open the progress calls of play are harmless no-ops.
  profiles->SaveProgress(1, 100, true);
  EXPECT_FALSE(folder.Exists("Profiles/Player/a.sav"));
  // The same key now finds no open pack, so it leads to the menu.
  gAreaManager->Dispatch(kUiKeyDown, 0, 0, 27);  // Esc again leaves the screen
  EXPECT_TRUE(IsCurrentScreen(&menu));
  EXPECT_EQ(menu.shows, 1);
}

TEST_F(LevelScreenTest, ALevelStartsInTheGameWithTheChosenDifficulty) {
  Pack("a", "a.sav", 4, 4);
  PackList("a=Data\\Packs\\a.cfg\r\n");
  Furthest("a.sav", 2);
  Build();
  screen->labels[2]->Activate();
  screen->OnPackClick(screen->packs[0].get());
  // Furthest level 2 opens icons 0 to 2, so this is the last one that can be chosen. It loads the
  // third line of the map list, "a_2".
  screen->OnLevelClick(Icons(0)[2]);
  EXPECT_TRUE(IsCurrentScreen(ingame.get()));
  EXPECT_EQ(functions.loaded, (std::vector<std::string>{"a_2"}));
  // The level chosen stays known to the profiles although the screen has closed its pack.
  EXPECT_EQ(profiles->CurrentLevel(), 2);
  EXPECT_EQ(ingame->GetDifficulty(), 2);
  EXPECT_EQ(screen->openPack, nullptr);
  EXPECT_FALSE(PackButton(0)->IsVisible());
  for (GameButton* icon : Icons(0)) EXPECT_FALSE(icon->IsVisible());
}

// What a failure shows: no pack list, a pack with no icons, a map that does not load.
TEST_F(LevelScreenTest, Failures) {
  {
    // This block must run first, as the later ones write a pack list into the same folder.
    SCOPED_TRACE("no levelpacks.txt");
    Build();
    EXPECT_TRUE(screen->packs.empty());
    EXPECT_TRUE(profiles->progress.empty());
    EXPECT_TRUE(screen->back->IsVisible());
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(screen->boxes[k]->IsVisible());
    // The back button, three boxes and three labels; no pack adds a child.
    EXPECT_EQ(screen->root->Children().size(), 7u);
    TearDown();
  }
  {
    SCOPED_TRACE("icons_count 0: message 88, read again at every click");
    Pack("a", "a.sav", 0, 2);
    PackList("a=Data\\Packs\\a.cfg\r\n");
    Build();
    screen->OnPackClick(screen->packs[0].get());
    // Drops what was drawn earlier, so only this paint can supply the message.
    ui.ui.drawn.clear();
    screen->Paint();
    bool shown = false;
    for (const auto& d : ui.ui.drawn) shown |= d.what == "text:msg88";
    EXPECT_TRUE(shown);
    // The configuration changes under a living screen. Closing the pack and clicking it again must
    // bring the two icons without a new Build.
    Pack("a", "a.sav", 2, 2);
    screen->OnBack();
    screen->OnPackClick(screen->packs[0].get());
    EXPECT_EQ(Icons(0).size(), 2u);
    TearDown();
  }
  {
    SCOPED_TRACE("a map that does not load");
    Pack("a", "a.sav", 2, 2);
    PackList("a=Data\\Packs\\a.cfg\r\n");
    Build();
    functions.failLoads = true;
    screen->OnPackClick(screen->packs[0].get());
    screen->OnLevelClick(Icons(0)[0]);
    EXPECT_TRUE(IsCurrentScreen(&menu));
    // The fake records the attempt even when it fails: one try, no retry, then the menu.
    EXPECT_EQ(functions.loaded.size(), 1u);
  }
}

TEST_F(LevelScreenTest, PaintShowsLocksAndThePulsingFrame) {
  Pack("a", "a.sav", 3, 3);
  PackList("a=Data\\Packs\\a.cfg\r\n");
  Build();
  ui.ui.drawn.clear();
  screen->Paint();
  // Fatal if short, because the next lines read the first three entries.
  ASSERT_GE(ui.ui.drawn.size(), 3u);
  EXPECT_EQ(ui.ui.drawn[0].what, "Data\\Images\\Gui\\MainMenu\\bk.rgb");
  EXPECT_EQ(ui.ui.drawn[1].what, "Data\\Images\\Gui\\bk_iron.rgb");
  EXPECT_EQ(ui.ui.drawn[1].x, 600);
  // Without an open pack the title is message 90; an open one changes it to 92.
  EXPECT_EQ(ui.ui.drawn[2].what, "text:msg90");
  screen->OnPackClick(screen->packs[0].get());
  ui.ui.drawn.clear();
  screen->Paint();
  std::vector<std::string> what;
  // Each draw becomes "what@x,y", so order, name and place are compared at once. The icon picture
  // starts 2 pixels up and left of its button at (24, 22), and the focus frame 2 more. Icons 1 and
  // 2 are locked and follow in steps of 56: 78 and 134.
  for (const auto& d : ui.ui.drawn) what.push_back(d.what + "@" + std::to_string(d.x) + "," + std::to_string(d.y));
  EXPECT_EQ(what, (std::vector<std::string>{
                      "Data\\Images\\Gui\\MainMenu\\bk.rgb@0,0", "Data\\Images\\Gui\\bk_iron.rgb@600,0",
                      "text:msg92@680,131", "Data\\Images\\Gui\\LevelPack\\icon.rgb@22,20",
                      "Data\\Images\\Gui\\LevelPack\\icon_frame.rgb@20,18",
                      "Data\\Images\\Gui\\LevelPack\\icon_disabled.rgb@78,20",
                      "Data\\Images\\Gui\\LevelPack\\icon_disabled.rgb@134,20"}));
}

// The focus frame's alpha, frame by frame: from 255 it turns at 250 and 120 and runs between
// them by 5 per painted frame.
TEST_F(LevelScreenTest, TheFocusFramePulses) {
  // Passes over every other sprite, so the list gets one alpha for each painted frame.
  struct Alphas : uitest::FakeUiServices {
    void DrawSprite(int32_t, int32_t, const std::string& file, bool, bool, int32_t alpha) override {
      if (file == "Data\\Images\\Gui\\LevelPack\\icon_frame.rgb") alphas.push_back(alpha);
    }
    std::vector<int32_t> alphas;
  } record;
  Pack("a", "a.sav", 1, 1);
  PackList("a=Data\\Packs\\a.cfg\r\n");
  Build();
  screen->OnPackClick(screen->packs[0].get());
  // The pulse is kept outside the screen, so it must be set back to get a known start.
  ResetFocusPulse();
  InstallUiServices(&record);
  for (int i = 0; i < 60; ++i) screen->Paint();
  // Put back before the first ASSERT: a failed one returns at once, and the services would still
  // point at the local recorder.
  InstallUiServices(&ui.ui);
  ASSERT_EQ(record.alphas.size(), 60u);
  EXPECT_EQ(std::vector<int32_t>(record.alphas.begin(), record.alphas.begin() + 4),
            (std::vector<int32_t>{255, 255, 245, 240}));
  // 245 down to 120 by 5, then up again to 250 and down.
  EXPECT_EQ(record.alphas[27], 120);
  EXPECT_EQ(record.alphas[28], 125);
  EXPECT_EQ(record.alphas[53], 250);
  EXPECT_EQ(record.alphas[54], 245);
  // Starts at 2 because the first two frames still show 255, above the range.
  for (size_t i = 2; i < record.alphas.size(); ++i) {
    EXPECT_GE(record.alphas[i], 120);
    EXPECT_LE(record.alphas[i], 250);
  }
}

}  // namespace
