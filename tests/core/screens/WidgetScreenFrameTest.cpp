// A screen made of every kind of widget, driven by scripted input on the headless display.
#include <cstring>

#include "DisplayFixture.h"
#include "EngineBitmap.h"
#include "EngineFrameClock.h"
#include "EngineRgb.h"
#include "EngineStrings.h"
#include "GameAreaManager.h"
#include "GameUiButton.h"
#include "GameUiEditBox.h"
#include "GameUiLabel.h"
#include "GameUiLogArea.h"
#include "GameUiSelect.h"
#include "MessageBox.h"
#include "Screen.h"
#include "platform/clock.h"
#include "platform/display.h"

namespace {

using displaytest::DisplayFixture;

// Both are counted by the widgets' callbacks and outlive a single test, so SetUp sets them back to
// 0.
int gActivations;
int gSelectChanges;

// The screen under test: what a real screen builds in Create, shows in Show.
class WidgetScreen : public Screen {
 public:
  // Add places and registers each widget, and the loop at the end hangs them under root, so that
  // showing or hiding root reaches them. The keyboard part of the test relies on check coming next
  // after push among the tab stops.
  void Create() override {
    root = Add(new GameArea(), 0, 0, 799, 599);
    root->onPaint = [](GameArea* a) {
      UiServices().DrawSprite(a->GetRect().left, a->GetRect().top, "Data\\Images\\backdrop.rgb", false, false, 0);
    };
    title = Add(new GameLabel(true), 20, 10, 0, 0);
    title->SetText("Widgets");
    name = Add(new GameEditBox(false), 20, 40, 220, 70);
    name->tabStop = true;
    // Seven characters at most, and only letters and digits: typing Pilot-42xyz leaves Pilot42,
    // for the dash is refused and xyz finds the box full.
    name->maxLength = 7;
    name->lettersDigitsOnly = true;
    name->centred = false;
    name->useOffset = true;
    name->textOffset = {5, 8};
    name->backImage = "Data\\Images\\edit.rgb";
    name->backImageHighlight = "Data\\Images\\edit_lit.rgb";
    push = Add(new GameButton(false), 20, 90, 194, 125);
    push->style = kButtonImage;
    push->normalImage = "Data\\Images\\Gui\\menu_item_default.rgb";
    push->focusImage = push->pressedImage = "Data\\Images\\Gui\\menu_item_active.rgb";
    push->imageKey = 1;
    push->SetCaption("Push");
    push->onActivate = [](GameArea*) {
      ++gActivations;
      ShowMessageBox("You pushed the button");
    };
    check = Add(new GameButton(true), 20, 140, 40, 160);
    check->style = kButtonImage;
    check->normalImage = "Data\\Images\\check_off.rgb";
    check->pressedImage = "Data\\Images\\check_on.rgb";
    check->showCaption = false;
    plain = Add(new GameButton(false), 60, 140, 160, 160);
    plain->SetCaption("Plain");
    head = Add(new GameButton(false), 330, 40, 360, 70);
    head->SetCaption("v");
    value = Add(new GameLabel(false), 230, 40, 329, 70);
    value->backImage = "Data\\Images\\value.rgb";
    value->backImageHighlight = "Data\\Images\\value_lit.rgb";
    // The select itself stands far off the screen; head and value are what is seen and clicked.
    // They are not in the loop below because they belong to the select and not directly to root.
    list = Add(new GameSelect(head, value), -10000, -10000, -10000, -10000);
    list->items = {"Red", "Green", "Blue"};
    list->SetSelection(0);
    list->onChange = [](GameButton*) { ++gSelectChanges; };
    // The cast holds only because the select is the parent of its head button.
    head->onActivate = [](GameArea* h) { static_cast<GameSelect*>(h->GetParent())->Open(); };
    log = Add(new GameLogArea(), 400, 300, 790, 590);
    log->SetLineCount(4);
    // Set again because Add placed the area before it had its four lines.
    log->SetRect(400, 300, 790, 590);
    for (GameArea* a : {static_cast<GameArea*>(title), static_cast<GameArea*>(name), static_cast<GameArea*>(push),
                        static_cast<GameArea*>(check), static_cast<GameArea*>(plain), static_cast<GameArea*>(list),
                        static_cast<GameArea*>(log)})
      root->AddChild(a);
  }
  void Arrange() override {}
  void Show() override {
    active = true;
    root->Show();
    root->Preload();
  }
  void Hide() override {
    active = false;
    root->Hide();
  }
  void Think() override {}

  // Returns the area under its own type, so that Create can go on setting its fields. The manager
  // owns what is registered: TearDown deletes the manager and no single widget.
  template <typename T>
  T* Add(T* area, int l, int t, int r, int b) {
    area->SetRect(l, t, r, b);
    gAreaManager->Register(area);
    return area;
  }

  GameArea* root = nullptr;
  GameLabel* title = nullptr;
  GameEditBox* name = nullptr;
  GameButton* push = nullptr;
  GameButton* check = nullptr;
  GameButton* plain = nullptr;
  GameButton* head = nullptr;
  GameLabel* value = nullptr;
  GameSelect* list = nullptr;
  GameLogArea* log = nullptr;
};

// Pixels in row order, all of one colour; keyedCorner turns only the top left one into magenta,
// away from the points the test samples.
std::vector<uint32_t> Solid(int w, int h, uint32_t colour, bool keyedCorner) {
  std::vector<uint32_t> p(static_cast<size_t>(w) * h, colour);
  if (keyedCorner) p[0] = 0xFF00FF;
  return p;
}

class WidgetScreenFrame : public DisplayFixture {
 protected:
  // The files are written before the display and the string table come up, and the area manager
  // exists before screen.Create, which registers with it.
  void SetUp() override {
    DisplayFixture::SetUp();
    displaytest::WriteFixtureFont(*folder_);
    displaytest::WriteRgb(*folder_, "Data/Images/backdrop.rgb", 800, 600, Solid(800, 600, 0x102030, false));
    displaytest::WriteRgb(*folder_, "Data/Images/edit.rgb", 200, 30, Solid(200, 30, 0x304050, false));
    displaytest::WriteRgb(*folder_, "Data/Images/edit_lit.rgb", 200, 30, Solid(200, 30, 0x506070, false));
    displaytest::WriteRgb(*folder_, "Data/Images/value.rgb", 100, 30, Solid(100, 30, 0x304050, false));
    displaytest::WriteRgb(*folder_, "Data/Images/value_lit.rgb", 100, 30, Solid(100, 30, 0x506070, false));
    displaytest::WriteRgb(*folder_, "Data/Images/check_off.rgb", 20, 20, Solid(20, 20, 0x603030, true));
    displaytest::WriteRgb(*folder_, "Data/Images/check_on.rgb", 20, 20, Solid(20, 20, 0x30A030, true));
    // The widget images of the data set, as uigen draws them.
    for (const char* name : {"Data/Images/Gui/menu_item_default.rgb", "Data/Images/Gui/menu_item_active.rgb",
                             "Data/Images/Gui/MainMenu/msgbox.rgb", "Data/Images/Cursors/default.rgb"})
      CopyFromDist(name);
    // The message table, for the OK button's caption.
    folder_->Write("Data/Text/messages.txt", "61:Cancel\r\n62:OK\r\n");
    platform::UseVirtualClock(true);
    platform::SetVirtualClock(100000);
    StartDisplay(32, true);
    gStrings = new EngineStrings();
    gAreaManager = new GameAreaManager();
    gActivations = gSelectChanges = 0;
    screen.Create();
    SetCurrentScreen(&screen);
  }
  // The current screen is cleared first. Deleting the manager then frees the widgets, so the
  // screen's pointers must not be used from there on.
  void TearDown() override {
    ClearCurrentScreen();
    delete gAreaManager;
    gAreaManager = nullptr;
    delete gStrings;
    gStrings = nullptr;
    DisplayFixture::TearDown();
  }
  // The ASSERT returns from this helper alone: after a missing picture the failure is recorded,
  // but SetUp carries on.
  void CopyFromDist(const std::string& name) {
    const std::string bytes = testsupport::ReadFile(testsupport::DistDir() + "/" + name);
    ASSERT_FALSE(bytes.empty()) << name << " is drawn by uigen";
    folder_->Write(name, bytes);
  }

  // One game step of input as the input handlers hand it on, then a frame.
  void Step(int type, int x, int y, int z = 0) {
    // The display keeps a pointer position of its own, which a move has to update besides telling
    // the widgets.
    if (type == kUiMouseMove) gDdraw->cursor.pointer = POINT{x, y};
    gAreaManager->Dispatch(type, x, y, z);
    // The clock moves on by 16 ms and is sampled before Think, so that each step runs with a new
    // frame time.
    platform::AdvanceVirtualClock(16);
    SampleFrameClock();
    gAreaManager->Think();
    ThinkCurrentScreen();
    Frame();
  }
  void Frame() {
    gDdraw->EraseLocked(true);
    gAreaManager->Paint();
    gDdraw->FlipLocked();
  }
  // The move comes first, so that the pointer is over the widget before the press. A click takes
  // three steps, 48 ms of virtual time.
  void Click(int x, int y) {
    Step(kUiMouseMove, x, y);
    Step(kUiLButtonDown, x, y);
    Step(kUiLButtonUp, x, y);
  }
  void Type(const std::string& keys) {
    for (char c : keys) {
      // The cast keeps a character above 127 from becoming a negative key code where char is
      // signed.
      Step(kUiKeyDown, 0, 0, static_cast<unsigned char>(c));
      Step(kUiKeyUp, 0, 0, static_cast<unsigned char>(c));
    }
  }

  WidgetScreen screen;
};

// Reads one pixel as 0xRRGGBB from a frame of four bytes a pixel; the mask drops the top byte. In
// a frame 800 wide, (30, 150) starts at byte (150 * 800 + 30) * 4 = 480120. The point must lie
// inside the frame.
uint32_t FramePixel(const platform::RecordedFrame& f, int x, int y) {
  uint32_t v = 0;
  std::memcpy(&v, f.pixels.data() + (static_cast<size_t>(y) * f.width + x) * 4, 4);
  return v & 0xFFFFFF;
}

void ExpectGoldenFrame(const std::string& goldenName) {
  platform::RecordedFrame f;
  ASSERT_TRUE(platform::HeadlessFrame(0, &f));
  BitmapPicture picture;
  // The rows are taken as packed: 800 * 4 = 3200 bytes each on the 32-bit display.
  const int pitch = f.width * platform::BytesPerPixel(f.format);
  ASSERT_TRUE(PictureFromPixels(f.pixels.data(), pitch, f.format, f.width, f.height, RECT{0, 0, f.width, f.height},
                                f.width, f.height, picture));
  testsupport::ExpectGoldenFile("tests/core/screens/golden", goldenName, BitmapFileBytes(picture));
}

}  // namespace

TEST_F(WidgetScreenFrame, ScriptedInputDrivesEveryKindOfWidget) {
  // The log area shows the log's tail: make it ours.
  gLog->ClearLines();
  // As many lines as the log area has, so the last one ends up in its bottom row, index 3.
  for (const char* line : {"First line", "Second line", "Third line", "Last line"}) LogAt("test", 1, line);
  Step(kUiMouseMove, 700, 100);
  // Type a name: letters and digits only, at most seven.
  Click(100, 55);
  ASSERT_TRUE(screen.name->IsFocused());
  Type("Pilot-42xyz");
  EXPECT_EQ(screen.name->GetText(), "Pilot42");
  Step(kUiKeyDown, 0, 0, 13);  // Enter leaves the box
  EXPECT_FALSE(screen.name->IsFocused());

  // Tick the check box, choose from the list.
  Click(30, 150);
  EXPECT_TRUE(screen.check->checked);
  Click(345, 55);
  ASSERT_TRUE(screen.list->IsOpen());
  // The open list has rows 30 pixels high from y = 40 down, so y = 115 falls in the row from 100
  // to 130.
  Click(280, 40 + 2 * 30 + 15);  // the third item
  EXPECT_EQ(screen.value->GetText(), "Blue");
  EXPECT_EQ(gSelectChanges, 1);

  // The push button opens the message box, which takes every click until OK.
  Click(100, 105);
  EXPECT_EQ(gActivations, 1);
  ASSERT_TRUE(IsMessageBoxShown());
  // This point is on the check box but outside the message box, so the click is swallowed and the
  // tick must survive it.
  Click(30, 150);
  EXPECT_TRUE(screen.check->checked);
  Step(kUiMouseMove, 300, 300);
  EXPECT_EQ(MessageBoxOkButton()->Caption()->GetText(), "OK");
  ExpectGoldenFrame("message_box.bmp");
  platform::RecordedFrame f;
  ASSERT_TRUE(platform::HeadlessFrame(0, &f));
  EXPECT_EQ(FramePixel(f, 30, 150), 0x30A030u);  // the check box, ticked, under the box
  Click(300, 462);
  EXPECT_FALSE(IsMessageBoxShown());

  // Keyboard: Up and Down walk the root's tab stops.
  screen.push->SetFocus();
  Step(kUiKeyDown, 0, 0, 40);
  EXPECT_TRUE(screen.check->IsFocused());
  Step(kUiMouseMove, 700, 100);
  platform::AdvanceVirtualClock(600);
  Frame();
  ASSERT_TRUE(platform::HeadlessFrame(0, &f));
  EXPECT_EQ(FramePixel(f, 700, 100), 0x102030u);  // the backdrop
  EXPECT_EQ(FramePixel(f, 30, 150), 0x30A030u);
  // 0x506070 here would mean that the label had switched to its highlight picture.
  EXPECT_EQ(FramePixel(f, 240, 45), 0x304050u);  // the list's value label, not lit
  EXPECT_EQ(screen.log->Line(3)->GetText(), "Last line");
}
