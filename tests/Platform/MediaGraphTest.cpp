// The media graph on a real MP3: render, run, its end, position, volume and balance, and bad files.
#include <gtest/gtest.h>

#include "MediaTestUtil.h"
#include "TestSupport.h"
#include "platform/clock.h"
#include "platform/media.h"

using namespace platform;

// Plays generated MP3 tones through a media graph and checks its state, position, sound output and
// error codes. The virtual clock drives playback, so a test advances it instead of waiting. A file
// has to be rendered before Run or a seek can work, while volume and balance can be set earlier.
// The fixture creates one graph for each test, releases it afterwards and then expects no live
// graph, so a test must release each extra reference it takes.
class MediaGraph_ : public ::testing::Test {
 protected:
  void SetUp() override {
    UseVirtualClock(true);
    SetVirtualClock(10000);
    ClearSoundFailures();
    ASSERT_EQ(CreateMediaGraph(&graph), 0);
  }
  void TearDown() override {
    if (graph) graph->Release();
    EXPECT_EQ(LiveMediaGraphs(), 0);
  }
  int32_t State() {
    int32_t s = -1;
    // The check lives in the helper so that a failed query is reported, and the -1 set above
    // matches no answer by accident.
    EXPECT_EQ(graph->GetState(1000, &s), 0);
    return s;
  }
  testsupport::TempProgramFolder folder;
  MediaGraph* graph = nullptr;
};

TEST_F(MediaGraph_, PlaysToItsEndAndStaysRunningThere) {
  if (!mediatest::HaveEncoder()) GTEST_SKIP() << "no MP3 encoder";
  ASSERT_TRUE(mediatest::MakeMp3(folder.Path() + "tone.mp3", 1000));
  ASSERT_EQ(graph->RenderFile(u"tone.mp3"), 0);
  EXPECT_EQ(graph->RenderFile(u"tone.mp3"), sounderr::InvalidCall);
  int64_t stop = 0, cur = -1;
  ASSERT_EQ(graph->GetStopPosition(&stop), 0);
  // MP3 stores whole frames of 1152 samples, about 26 ms each at 44100 Hz, plus encoder padding,
  // so the length can differ from one second by a few hundredths.
  EXPECT_NEAR(static_cast<double>(stop), 1.0 * kMediaUnitsPerSecond, 0.06 * kMediaUnitsPerSecond);
  EXPECT_EQ(State(), mediastate::Stopped);
  ASSERT_EQ(graph->Run(), 0);
  AdvanceVirtualClock(500);
  EXPECT_EQ(State(), mediastate::Running);
  ASSERT_EQ(graph->GetCurrentPosition(&cur), 0);
  EXPECT_NEAR(static_cast<double>(cur), 0.5 * kMediaUnitsPerSecond, 0.01 * kMediaUnitsPerSecond);
  ASSERT_EQ(graph->Pause(), 0);
  // The clock runs on for two seconds during the pause, but the position must not move.
  AdvanceVirtualClock(2000);
  EXPECT_EQ(State(), mediastate::Paused);
  int64_t held = 0;
  graph->GetCurrentPosition(&held);
  EXPECT_EQ(held, cur);
  ASSERT_EQ(graph->Run(), 0);
  // 500 ms were played before the pause, so 700 more reach 1200 ms, past the end of the tone. The
  // position stops exactly at the stop position while the state stays Running.
  AdvanceVirtualClock(700);
  EXPECT_EQ(State(), mediastate::Running);
  ASSERT_EQ(graph->GetCurrentPosition(&cur), 0);
  EXPECT_EQ(cur, stop);
  // Seeking back plays again.
  ASSERT_EQ(graph->SetCurrentPosition(0), 0);
  AdvanceVirtualClock(100);
  graph->GetCurrentPosition(&cur);
  EXPECT_LT(cur, stop);
  EXPECT_GT(cur, 0);
}

TEST_F(MediaGraph_, VolumeAndBalanceShapeTheMix) {
  if (!mediatest::HaveEncoder()) GTEST_SKIP() << "no MP3 encoder";
  ASSERT_TRUE(mediatest::MakeMp3(folder.Path() + "tone.mp3", 500));
  // Set before a file is there; the value has to survive RenderFile, as the read-back below shows.
  ASSERT_EQ(graph->PutVolume(-2000), 0);
  ASSERT_EQ(graph->RenderFile(u"tone.mp3"), 0);
  ASSERT_EQ(graph->PutBalance(kPanRight), 0);
  EXPECT_EQ(graph->PutVolume(1), sounderr::InvalidParam);
  EXPECT_EQ(graph->PutBalance(-10001), sounderr::InvalidParam);
  int32_t v = 0, b = 0;
  graph->GetVolume(&v);
  graph->GetBalance(&b);
  EXPECT_EQ(v, -2000);
  EXPECT_EQ(b, kPanRight);
  graph->Run();
  StartSoundCapture();
  AdvanceVirtualClock(200);
  std::vector<int16_t> c = TakeSoundCapture();
  StopSoundCapture();
  int peakL = 0, peakR = 0;
  // Samples alternate left and right, so the loop steps by two and keeps a peak for each side.
  for (size_t i = 0; i + 1 < c.size(); i += 2) {
    peakL = std::max(peakL, std::abs(static_cast<int>(c[i])));
    peakR = std::max(peakR, std::abs(static_cast<int>(c[i + 1])));
  }
  EXPECT_EQ(peakL, 0);
  // -2000 hundredths of a decibel is a factor of 0.1, so 12000 becomes 1200. The wide tolerance
  // allows for the lossy encoding.
  EXPECT_NEAR(peakR, 1200, 150);  // the tone's 12000 at -20 dB
}

TEST_F(MediaGraph_, RefusesMissingAndUnreadableFiles) {
  EXPECT_EQ(graph->RenderFile(u"nothere.mp3"), mediaerr::FileNotFound);
  folder.Write("notes.mp3", std::string(3000, 'x'));
  // A file that exists but holds no MP3 data gives a different error from a missing one.
  EXPECT_EQ(graph->RenderFile(u"notes.mp3"), mediaerr::CannotRender);
  folder.Write("empty.mp3", "");
  EXPECT_EQ(graph->RenderFile(u"empty.mp3"), mediaerr::CannotRender);
  // Without a file the graph still answers.
  int64_t p = 1;
  EXPECT_EQ(graph->GetCurrentPosition(&p), 0);
  EXPECT_EQ(p, 0);
  EXPECT_EQ(graph->SetCurrentPosition(0), sounderr::InvalidCall);
}

TEST_F(MediaGraph_, FacetsAreTheSameGraphAndCanBeRefused) {
  MediaGraph* control = nullptr;
  ASSERT_EQ(graph->Query(MediaFacet::Control, &control), 0);
  EXPECT_EQ(control, graph);
  InjectSoundFailure(SoundOp::QueryMediaSeeking, sounderr::NoInterface);
  MediaGraph* seeking = nullptr;
  EXPECT_EQ(graph->Query(MediaFacet::Seeking, &seeking), sounderr::NoInterface);
  EXPECT_EQ(seeking, nullptr);
  // Query hands out the same pointer with one more reference. Releasing it gives back only that
  // reference, so one graph is still alive.
  control->Release();
  EXPECT_EQ(LiveMediaGraphs(), 1);
  InjectSoundFailure(SoundOp::CreateMediaGraph, sounderr::NoInterface);
  MediaGraph* none = nullptr;
  EXPECT_EQ(CreateMediaGraph(&none), sounderr::NoInterface);
  // The note sign takes three bytes in UTF-8 and one unit in UTF-16, so the round trip covers
  // characters whose length changes.
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("Müsik/\xe2\x99\xaa.mp3")), "Müsik/\xe2\x99\xaa.mp3");
}
