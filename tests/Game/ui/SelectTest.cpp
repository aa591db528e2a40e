// The drop-down list: opening, choosing, closing and reopening from its own callback.
#include <gtest/gtest.h>

#include "FakeUiServices.h"
#include "GameUiButton.h"
#include "GameUiLabel.h"
#include "GameUiSelect.h"

using namespace uitest;

namespace {

// Drives a drop-down list made of a head button, a value label and one label per item, using mouse
// events sent to the area manager. Activating the head opens the list; clicking an item closes it,
// puts the choice in the value label and calls onChange. That callback counts calls here and, if
// gReopen is set, opens the list again while the clicked item is still being activated.
int gChanges;
bool gReopen;

class SelectTest : public ::testing::Test, public UiFixture {
 protected:
  SelectTest() {
    gChanges = 0;
    gReopen = false;
    ui.mouse = {700, 500};
    head = Make<GameButton>(150, 100, 180, 130);
    value = Make<GameLabel>(10, 100, 140, 130);
    select = new GameSelect(head, value);
    gAreaManager->Register(select);
    select->Show();
    select->items = {"red", "green", "blue"};
    select->itemSpacing = 2;
    select->onChange = [](GameButton* h) {
      ++gChanges;
      // Both callbacks receive only the head button and cast its parent, so the head must stay a
      // child of the select.
      auto* s = static_cast<GameSelect*>(h->GetParent());
      if (gReopen) s->Open();  // reopened from inside an item's own activation
    };
    head->onActivate = [](GameArea* h) { static_cast<GameSelect*>(h->GetParent())->Open(); };
  }
  void Click(int x, int y) {
    gAreaManager->Dispatch(kUiLButtonDown, x, y, 0);
    gAreaManager->Dispatch(kUiLButtonUp, x, y, 0);
  }
  GameButton* head;
  GameLabel* value;
  GameSelect* select;
};

}  // namespace

TEST_F(SelectTest, OpenLaysTheItemsOutFromTheValueLabelDown) {
  Click(160, 110);
  ASSERT_TRUE(select->IsOpen());
  ASSERT_EQ(select->ItemLabels().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const UiRect r = select->ItemLabels()[i]->GetRect();
    EXPECT_EQ(r.left, 10);
    // The step is the value label's height of 30 plus the spacing of 2, so the items start at 100,
    // 132 and 164, the first one over the value label itself.
    EXPECT_EQ(r.top, 100 + i * 32);
    EXPECT_EQ(r.bottom, 130 + i * 32);
    EXPECT_TRUE(gAreaManager->IsRegistered(select->ItemLabels()[i]));
    EXPECT_EQ(select->ItemLabels()[i]->GetText(), select->items[i]);
  }
}

TEST_F(SelectTest, ClickingAnItemSelectsItAndGivesTheHeadTheFocus) {
  Click(160, 110);
  ui.sounds.clear();
  // y is 137, inside item 1, which spans 132 to 162. The move alone makes it pending.
  gAreaManager->Dispatch(kUiMouseMove, 50, 100 + 32 + 5, 0);
  EXPECT_EQ(select->pending, 1);
  Click(50, 100 + 32 + 5);
  EXPECT_FALSE(select->IsOpen());
  EXPECT_EQ(select->selected, 1);
  EXPECT_EQ(value->GetText(), "green");
  EXPECT_EQ(gChanges, 1);
  EXPECT_TRUE(head->IsFocused());
  // Closing hides the labels but leaves them in ItemLabels(), so index 1 is still valid.
  EXPECT_FALSE(select->ItemLabels()[1]->IsVisible());
  EXPECT_NE(std::find(ui.sounds.begin(), ui.sounds.end(), kUiClickSound), ui.sounds.end());
}

TEST_F(SelectTest, ClosingWithoutAChoiceKeepsTheSelectionAndStillTells) {
  select->SetSelection(2);
  Click(160, 110);
  // With -1 pending, Close has no choice to take over and keeps 2.
  select->pending = -1;
  select->Close();
  EXPECT_EQ(select->selected, 2);
  EXPECT_EQ(value->GetText(), "blue");
  EXPECT_EQ(gChanges, 1);
}

TEST_F(SelectTest, ReopeningDropsTheOldItemsEvenFromInsideOne) {
  Click(160, 110);
  std::vector<GameLabel*> first = select->ItemLabels();
  Click(160, 110);  // a second open replaces the labels
  // Only the pointer values are looked up; the old labels must not be dereferenced any more.
  for (GameLabel* old : first) EXPECT_FALSE(gAreaManager->IsRegistered(old));
  EXPECT_EQ(gAreaManager->Widgets().size(), 3u + 3u);
  gReopen = true;
  Click(50, 100 + 64 + 5);  // the item's activation closes, onChange opens again
  EXPECT_TRUE(select->IsOpen());
  EXPECT_EQ(select->selected, 2);
  EXPECT_EQ(gAreaManager->Widgets().size(), 3u + 3u);
  // Move, Think and Paint go over the widgets once more, after the labels were replaced in the
  // middle of an activation.
  gAreaManager->Dispatch(kUiMouseMove, 50, 105, 0);
  gAreaManager->Think();
  gAreaManager->Paint();
}

TEST_F(SelectTest, ClearEmptiesTheList) {
  select->SetSelection(0);
  select->Clear();
  EXPECT_TRUE(select->items.empty());
  EXPECT_EQ(select->selected, -1);
  EXPECT_EQ(value->GetText(), "");
}
