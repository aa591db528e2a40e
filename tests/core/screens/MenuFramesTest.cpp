// The main menu and the level screen drawn for real on the headless display, against golden frames.
#include <gtest/gtest.h>

#include <memory>

#include "BestPlayers.h"
#include "DisplayFixture.h"
#include "EngineBitmap.h"
#include "EngineFrameClock.h"
#include "EngineStrings.h"
#include "GameAreaManager.h"
#include "GameUiButton.h"
#include "InGameScreen.h"
#include "LevelProgress.h"
#include "LevelScreen.h"
#include "MainMenuScreen.h"
#include "ProfileMgr.h"
#include "platform/clock.h"
#include "platform/display.h"

namespace {

using displaytest::DisplayFixture;
using displaytest::WriteRgb;

// A picture of one colour with a lighter one-pixel border; KEYED puts the key colour in
// the corner (and around the picture, for frames), as the art tool does for sprites.
std::vector<uint32_t> Panel(int w, int h, uint32_t colour, bool keyed) {
  std::vector<uint32_t> p(static_cast<size_t>(w) * h, colour);
  // The border adds 0x30 to red, green and blue in one sum, so no part of the colour may be above
  // 0xCF or it would carry into its neighbour.
  for (int x = 0; x < w; ++x) p[x] = p[static_cast<size_t>(h - 1) * w + x] = colour + 0x303030;
  for (int y = 0; y < h; ++y) p[static_cast<size_t>(y) * w] = p[static_cast<size_t>(y) * w + w - 1] = colour + 0x303030;
  // Set last, because the border has already painted this corner.
  if (keyed) p[0] = 0xFF00FF;
  return p;
}

// A ring KEYED inside: the focus frame around a level icon.
std::vector<uint32_t> Ring(int w, int h, uint32_t colour) {
  std::vector<uint32_t> p(static_cast<size_t>(w) * h, 0xFF00FF);
  // The picture starts out as key colour, and only the outer three pixels on each side are
  // painted, so the icon inside shows through.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3) p[static_cast<size_t>(y) * w + x] = colour;
  p[0] = 0xFF00FF;
  return p;
}

// Vertical bands: a backdrop that shows where things sit.
std::vector<uint32_t> Bands(int w, int h, uint32_t a, uint32_t b) {
  std::vector<uint32_t> p(static_cast<size_t>(w) * h);
  // The colour depends on the row alone and changes every 40 rows: 0 to 39 take B, 40 to 79 take
  // A, and so on.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p[static_cast<size_t>(y) * w + x] = ((y / 40) % 2) ? a : b;
  return p;
}

// Gives the real screens a full set of plain generated pictures, a font and a text table, so the
// frames depend on no shipped art. A test builds a screen, brings it to a fixed state, places the
// mouse, draws one frame and compares the recorded pixels with a stored bitmap. A changed colour
// or size here changes the golden files too.
class MenuFrames : public DisplayFixture {
 protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    displaytest::WriteFixtureFont(*folder_);
    const testsupport::TempProgramFolder& f = *folder_;
    WriteRgb(f, "Data/Images/Gui/MainMenu/mainmenu.rgb", 800, 600, Bands(800, 600, 0x182838, 0x1C2C3C));
    WriteRgb(f, "Data/Images/Gui/MainMenu/bk.rgb", 600, 600, Bands(600, 600, 0x203020, 0x243424));
    WriteRgb(f, "Data/Images/Gui/MainMenu/bk_scores.rgb", 600, 600, Panel(600, 600, 0x302018, true));
    WriteRgb(f, "Data/Images/Gui/bk_iron.rgb", 200, 600, Panel(200, 600, 0x505860, false));
    WriteRgb(f, "Data/Images/Gui/menu_item_default.rgb", 175, 35, Panel(175, 35, 0x304070, true));
    WriteRgb(f, "Data/Images/Gui/menu_item_active.rgb", 175, 35, Panel(175, 35, 0x5070B0, true));
    WriteRgb(f, "Data/Images/Gui/MainMenu/sel_def.rgb", 143, 35, Panel(143, 35, 0x403040, true));
    WriteRgb(f, "Data/Images/Gui/MainMenu/sel_active.rgb", 143, 35, Panel(143, 35, 0x604060, true));
    WriteRgb(f, "Data/Images/Gui/arrow_down_default.rgb", 35, 35, Panel(35, 35, 0x406040, true));
    WriteRgb(f, "Data/Images/Gui/arrow_down_active.rgb", 35, 35, Panel(35, 35, 0x60A060, true));
    for (const char* name : {"check_default", "check_active", "check_checked_default", "check_checked_active"}) {
      // The shared start check_ does not contain the word checked, so check_default is red and
      // check_checked_default green.
      const bool checked = std::string(name).find("checked") != std::string::npos;
      WriteRgb(f, std::string("Data/Images/Gui/") + name + ".rgb", 35, 35,
               Panel(35, 35, checked ? 0x30A030 : 0x603030, true));
    }
    WriteRgb(f, "Data/Images/Gui/LevelPack/icon.rgb", 54, 54, Panel(54, 54, 0x707070, false));
    WriteRgb(f, "Data/Images/Gui/LevelPack/icon_disabled.rgb", 54, 54, Panel(54, 54, 0x383838, false));
    WriteRgb(f, "Data/Images/Gui/LevelPack/icon_frame.rgb", 58, 58, Ring(58, 58, 0xF0C020));
    folder_->Write("Data/Text/messages.txt",
                   "57:Best\r\n61:Cancel\r\n62:OK\r\n63:Back\r\n64:Settings\r\n65:Play\r\n66:Quit\r\n67:Easy\r\n"
                   "68:Normal\r\n69:Hard\r\n76:Nobody\r\n78:BEST PLAYERS\r\n88:No levels\r\n90:Choose a pack\r\n"
                   "92:Choose a level\r\n");
    platform::UseVirtualClock(true);
    platform::SetVirtualClock(100000);
    StartDisplay(32, true);
    gStrings = new EngineStrings();
    gAreaManager = new GameAreaManager();
  }
  // Runs in the reverse order of use: the screens and profiles go while the area manager, the
  // strings and the display still exist, and the base class ends its own part last.
  void TearDown() override {
    ClearCurrentScreen();
    level.reset();
    menu.reset();
    profiles.reset();
    delete gAreaManager;
    gAreaManager = nullptr;
    delete gStrings;
    gStrings = nullptr;
    DisplayFixture::TearDown();
  }
  // Follows the order of a game frame: the old picture is erased, the current areas paint, and the
  // flip makes the result the frame that can be read back.
  void Frame() {
    gDdraw->EraseLocked(true);
    gAreaManager->Paint();
    gDdraw->FlipLocked();
  }
  void MoveMouse(int x, int y) {
    // The pointer's place and the mouse message are separate. Both are set, so that the cursor is
    // drawn at the same point where the areas believe the mouse to be.
    gDdraw->cursor.pointer = POINT{x, y};
    gAreaManager->Dispatch(kUiMouseMove, x, y, 0);
  }
  // The asserts leave only this helper and not the test that called it, so it is best called last,
  // as both tests do.
  void ExpectGoldenFrame(const std::string& goldenName) {
    platform::RecordedFrame f;
    ASSERT_TRUE(platform::HeadlessFrame(0, &f));
    BitmapPicture picture;
    // The recorded rows follow each other without padding, so a row's length in bytes is just its
    // width times the bytes of a pixel.
    const int pitch = f.width * platform::BytesPerPixel(f.format);
    ASSERT_TRUE(PictureFromPixels(f.pixels.data(), pitch, f.format, f.width, f.height,
                                  RECT{0, 0, f.width, f.height}, f.width, f.height, picture));
    testsupport::ExpectGoldenFile("tests/core/screens/golden", goldenName, BitmapFileBytes(picture));
  }

  std::unique_ptr<MainMenuScreen> menu;
  std::unique_ptr<LevelScreen> level;
  std::unique_ptr<ProfileMgr> profiles;
};

TEST_F(MenuFrames, MainMenuWithTheBestPlayers) {
  BestPlayers::Save({"Anna", "Bo", "Cleo"}, {123456, 4200, 80});
  menu = std::make_unique<MainMenuScreen>();
  menu->Create();
  SetCurrentScreen(menu.get());
  menu->ToggleBestPlayers();
  // Sixty steps of 10 pixels bring the panel from -600 to 0. They take 960 ms, far less than the
  // 7000 after which it would close again.
  for (int i = 0; i < 60; ++i) {
    platform::AdvanceVirtualClock(16);
    SampleFrameClock();
    menu->Think();
  }
  ASSERT_EQ(menu->panelY, 0);
  // Over the right column but above the first profile widget, which starts at 215, so no button is
  // lit by the mouse.
  MoveMouse(700, 40);
  Frame();
  ExpectGoldenFrame("main_menu.bmp");
}

TEST_F(MenuFrames, LevelScreenWithAPackOpen) {
  folder_->Write("Data/Text/levelpacks.txt", "first=Data\\Packs\\first.cfg\r\n");
  folder_->Write("Data/Packs/first.cfg",
                 "savepoint=first.sav\r\nmaplist=Data\\Packs\\first.lst\r\nicons_count=14\r\n"
                 "icons_path=Data\\Packs\\Icons\r\nlevelpack_btn_default=Data\\Packs\\btn.rgb\r\n"
                 "levelpack_btn_down=Data\\Packs\\btn_down.rgb\r\n");
  std::string maps;
  for (int i = 0; i < 14; ++i) {
    maps += "map" + std::to_string(i) + "\r\n";
    // The icon files have five digits, so map 5 is 00005 and map 13 is 00013. Each picture gets
    // its own colour, so swapped icons would show in the frame; the last is 0x887480, low enough
    // for the lighter border.
    WriteRgb(*folder_, "Data/Packs/Icons/000" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".rgb", 50, 50,
             Panel(50, 50, 0x204080 + 0x080400 * i, false));
  }
  folder_->Write("Data/Packs/first.lst", maps);
  WriteRgb(*folder_, "Data/Packs/btn.rgb", 180, 88, Panel(180, 88, 0x603060, false));
  WriteRgb(*folder_, "Data/Packs/btn_down.rgb", 180, 88, Panel(180, 88, 0x905090, false));
  LevelProgress reached;
  // The same name as the savepoint in the pack's file; it ties this progress to the pack. It is
  // saved before the profiles are made and their progress list is reset.
  reached.savepoint = "first.sav";
  reached.furthest = 5;
  ASSERT_TRUE(reached.Save("Player"));

  profiles = std::make_unique<ProfileMgr>();
  level = std::make_unique<LevelScreen>();
  // The level screen must be constructed by now, since it supplies the savepoint names, but it is
  // created and shown only after the progress list is ready.
  profiles->ResetProgressList(level->Savepoints());
  level->Create();
  SetCurrentScreen(level.get());
  EXPECT_TRUE(level->packs[0]->info.button->IsVisible());
  level->OnPackClick(level->packs[0].get());
  // The focus frame's pulse changes with time, so it is put back to its start just before drawing
  // to give the same frame on each run.
  ResetFocusPulse();
  MoveMouse(700, 560);
  Frame();
  ExpectGoldenFrame("level_screen.bmp");
}

}  // namespace
