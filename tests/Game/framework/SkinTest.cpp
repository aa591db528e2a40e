// Skins and animations: "anim" files, the cache, frame stepping, saved state, bad files.
#include "FrameworkFixture.h"
#include "GameRecordIo.h"
#include "GameSkin.h"

namespace {

// Writes small skin folders to disk, loads them through gSkinManager, and plays them with
// GameAnim. A skin holds the shared data (sequence starts, labels, frame names), while each
// GameAnim bound to it keeps its own sequence, frame, tick counter and drawing settings. Bind must
// come before SetSequence, Advance or Load, since these work within the ranges of the bound skin.
// The last test feeds in missing and damaged files and checks that an animation without usable
// frames stays harmless to call.
class SkinTest : public FrameworkTest {};

TEST_F(SkinTest, AnimFilesGiveSequencesAndFrameNames) {
  WriteSkin("Data\\Objects\\two", {0, 4}, 8);
  WriteSkin("Data\\Objects\\none", {}, 3);
  Skin* two = gSkinManager->GetSkin("Data\\Objects\\two");
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->sequenceStarts, (std::vector<uint32_t>{0, 4}));
  ASSERT_EQ(two->FrameCount(), 8u);
  EXPECT_EQ(two->frames[0], "data\\objects\\two\\00000.rgb");
  EXPECT_EQ(two->frames[7], "data\\objects\\two\\00007.rgb");

  GameAnim anim;
  anim.Bind("Data\\Objects\\two");
  // A sequence ends just before the next one starts, and the last one ends with the skin: starts 0
  // and 4 with 8 frames give 0-3 and 4-7.
  EXPECT_EQ(anim.firstFrame, 0u);
  EXPECT_EQ(anim.lastFrame, 3u);
  anim.SetSequence(1);
  EXPECT_EQ(anim.firstFrame, 4u);
  EXPECT_EQ(anim.lastFrame, 7u);

  Skin* none = gSkinManager->GetSkin("data\\objects\\NONE");
  ASSERT_NE(none, nullptr);
  // With no starts in the file the skin still gets one sequence, beginning at frame 0.
  EXPECT_EQ(none->sequenceStarts, std::vector<uint32_t>{0});
  // The same pointer comes back for another spelling, because paths are compared without regard to
  // case.
  EXPECT_EQ(gSkinManager->GetSkin("DATA\\OBJECTS\\TWO"), two);
  EXPECT_EQ(gSkinManager->GetSkin(""), nullptr);
}

TEST_F(SkinTest, LabelsAreKeptAndALaterNumberWins) {
  std::vector<uint8_t> bytes = EncodeAnimFile({0, 2}, {{1, "idle"}, {4, "hit"}}, 3);
  // Sequence count, two starts, label count, then number, length and characters for each label,
  // and the frame count last: 4 + 8 + 4 + 12 + 11 + 4 = 43 bytes.
  EXPECT_EQ(bytes.size(), 4u + 8u + 4u + (4 + 4 + 4) + (4 + 4 + 3) + 4u);
  // A second label of number 1 at the end of the list replaces the first.
  MemoryStream more;
  WriteU32(more, 2);  // two sequences, starting at 0 and 2
  WriteU32(more, 0);
  WriteU32(more, 2);
  WriteU32(more, 2);  // two labels
  WriteU32(more, 1);
  WriteString(more, "first");
  WriteU32(more, 1);
  WriteString(more, "second");
  WriteU32(more, 5);
  folder_->Write("Data\\Objects\\labels\\anim", Bytes(more));
  folder_->Write("Data\\Objects\\encoded\\anim", std::string(bytes.begin(), bytes.end()));
  Skin* skin = gSkinManager->GetSkin("Data\\Objects\\labels");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->labels, (std::map<uint32_t, std::string>{{1, "second"}}));
  EXPECT_EQ(skin->FrameCount(), 5u);
  Skin* encoded = gSkinManager->GetSkin("Data\\Objects\\encoded");
  ASSERT_NE(encoded, nullptr);
  EXPECT_EQ(encoded->labels.at(4), "hit");
  EXPECT_EQ(encoded->sequenceStarts, (std::vector<uint32_t>{0, 2}));
}

TEST_F(SkinTest, ConfigSetsTheDrawingSettings) {
  WriteSkin("Data\\Objects\\cfg", {}, 1);
  folder_->Write("Data\\Objects\\cfg\\config", "interval=0\r\nuse_alpha=1\r\nalpha=300\r\nuse_keycolor=0\r\n");
  GameAnim anim;
  anim.Bind("Data\\Objects\\cfg");
  EXPECT_EQ(anim.interval, 0u);
  EXPECT_TRUE(anim.useAlpha);
  // Only the low byte is kept: 300 becomes 44.
  EXPECT_EQ(anim.alpha, 300 & 0xFF);
  EXPECT_FALSE(anim.useKeyColor);

  Skin* image = gSkinManager->GetSkin("Data\\Images\\Logo.rgb");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->frames, std::vector<std::string>{"data\\images\\logo.rgb"});
}

TEST_F(SkinTest, FramesStepEveryIntervalPlusOneTicks) {
  WriteSkin("Data\\Objects\\four", {0, 4}, 6);
  GameAnim anim;
  anim.Bind("Data\\Objects\\four");
  std::vector<int> changes;
  std::vector<uint32_t> frames;
  for (int call = 1; call <= 24; ++call) {
    if (anim.Advance()) {
      changes.push_back(call);
      frames.push_back(anim.frame);
    }
  }
  // The interval is 5 after Bind, so every sixth call steps. Sequence 0 covers frames 0 to 3, and
  // the fourth step wraps to 0.
  EXPECT_EQ(changes, (std::vector<int>{6, 12, 18, 24}));
  EXPECT_EQ(frames, (std::vector<uint32_t>{1, 2, 3, 0}));

  anim.interval = 0;
  EXPECT_TRUE(anim.Advance());
  EXPECT_TRUE(anim.Advance());

  anim.interval = 5;
  anim.tickCounter = 4;
  anim.interval = 2;  // lowered below the counter: reset, no step
  EXPECT_FALSE(anim.Advance());
  EXPECT_EQ(anim.tickCounter, 0u);

  anim.SetSequence(1);  // frames 4 and 5
  anim.interval = 0;
  anim.Advance();
  anim.Advance();
  EXPECT_EQ(anim.frame, 4u);
}

TEST_F(SkinTest, SavedStateOutOfRangeBecomesZero) {
  WriteSkin("Data\\Objects\\three", {0, 1, 2}, 3);
  GameAnim anim;
  anim.Bind("Data\\Objects\\three");
  MemoryStream s;
  // The saved state is the sequence followed by the frame. Sequence 7 does not exist and becomes
  // 0, while frame 2 is kept because the skin has three frames, even though sequence 0 covers
  // frame 0 alone.
  WriteU32(s, 7);
  WriteU32(s, 2);
  MemoryStream in(s.Data(), s.Size());
  EXPECT_TRUE(anim.Load(in));
  EXPECT_EQ(anim.sequence, 0u);
  EXPECT_EQ(anim.frame, 2u);
  // Four bytes hold the sequence but no frame, so Load fails and leaves the frame at 0.
  MemoryStream shortStream(s.Data(), 4);
  EXPECT_FALSE(anim.Load(shortStream));
  EXPECT_EQ(anim.frame, 0u);
}

TEST_F(SkinTest, MissingAndBadSkinsDrawNothingAndLog) {
  GameAnim anim;
  anim.Bind("Data\\Objects\\missing");
  EXPECT_TRUE(LogHas("Error opening anim-file: data\\objects\\missing\\anim"));
  EXPECT_TRUE(LogHas("Failed to load skin from path: data\\objects\\missing"));
  anim.SetSequence(0);
  EXPECT_FALSE(anim.Advance());
  anim.Draw(10, 10);
  EXPECT_EQ(anim.GetFrameName(), "");
  EXPECT_EQ(anim.GetSequenceCount(), 0u);
  EXPECT_EQ(anim.GetFrameCount(), 0u);
  // Not remembered: the next request tries again.
  gLog->ClearLines();
  EXPECT_EQ(gSkinManager->GetSkin("Data\\Objects\\missing"), nullptr);
  EXPECT_TRUE(LogHas("Failed to load skin from path: data\\objects\\missing"));

  // Counts that lie stop at the end of the file; absurd frame counts are refused.
  MemoryStream lie;
  // The count promises four billion starts, but the file ends after one.
  WriteU32(lie, 0xFFFFFFFF);
  WriteU32(lie, 0);
  folder_->Write("Data\\Objects\\lie\\anim", Bytes(lie));
  Skin* lying = gSkinManager->GetSkin("Data\\Objects\\lie");
  ASSERT_NE(lying, nullptr);
  EXPECT_EQ(lying->FrameCount(), 0u);
  WriteSkin("Data\\Objects\\huge", {}, 0xFFFFFFFF);
  EXPECT_EQ(gSkinManager->GetSkin("Data\\Objects\\huge"), nullptr);

  // Starts that run backwards and a skin without frames keep a sane range.
  WriteSkin("Data\\Objects\\back", {5, 2}, 0);
  GameAnim odd;
  odd.Bind("Data\\Objects\\back");
  // Taken literally, the first sequence would run from 5 to 1; the end is held at the start
  // instead. A range of one frame has nothing to step to, so Advance reports no change even with
  // interval 0.
  EXPECT_EQ(odd.lastFrame, odd.firstFrame);
  odd.interval = 0;
  EXPECT_FALSE(odd.Advance());
  EXPECT_EQ(odd.surface, nullptr);
}

}  // namespace
