// The MP3 playlist: its folder scan, volume and balance, the poll, and moving on at the end of a file.
#include "EngineMp3.h"
#include "MediaTestUtil.h"
#include "SoundTestFixture.h"
#include "platform/paths.h"

// Runs the MP3 player in a temporary program folder and judges it by its playlist, its state and
// the log lines it leaves. Time moves only through Pass, and failures are injected where a test
// needs one. Tests that play real files make them with an encoder and are skipped without one.
// TearDown checks that no media graph outlives the player.
class Mp3 : public soundtest::SoundTest {
 protected:
  void TearDown() override {
    // The player goes before the graphs are counted, and before the base TearDown takes the log
    // away.
    delete mp3;
    EXPECT_EQ(platform::LiveMediaGraphs(), 0);
    SoundTest::TearDown();
  }
  EngineMp3* mp3 = new EngineMp3;
};

TEST_F(Mp3, EmptyPlaylistSaysSoAndPlaysNothing) {
  mp3->PlayList();
  EXPECT_TRUE(Logged("Cannot begin play of list - list is empty."));
  EXPECT_FALSE(mp3->Loaded());
  EXPECT_EQ(mp3->GetState(), EngineMp3::kNoState);
  mp3->Run();  // nothing loaded: nothing happens
  mp3->Update();
  EXPECT_EQ(mp3->GetVolume(), 0);
}

TEST_F(Mp3, ScanTakesMp3FilesAndFoldersNamedSoInNameOrder) {
  for (const char* f : {"music/a.mp3", "music/B.MP3", "music/note.txt", "music/sub.mp3/c.mp3", "music/other/d.mp3"})
    folder.Write(f, "x");
  mp3->AddFile("old.mp3");
  mp3->AddFolder("music");
  std::string base = folder.Path() + "music/";
  // Byte order puts 'B' (0x42) before 'a' (0x61). The folder sub.mp3 is entered for its name,
  // other is not, and old.mp3 is gone because AddFolder replaces the list.
  std::vector<std::string> want = {base + "B.MP3", base + "a.mp3", base + "sub.mp3/c.mp3"};
  EXPECT_EQ(mp3->Playlist(), want);
  EXPECT_EQ(mp3->Folder(), "music");
}

TEST_F(Mp3, ScanStopsOnALinkThatPointsBackUp) {
  folder.Write("loop/a.mp3", "x");
  ASSERT_EQ(symlink((folder.Path() + "loop").c_str(), (folder.Path() + "loop/back.mp3").c_str()), 0);
  mp3->AddFolder("loop");
  // Each trip through the link finds a.mp3 again: more than one entry shows the link is followed,
  // fewer than 40 that the descent ends.
  EXPECT_GT(mp3->Playlist().size(), 1u);
  EXPECT_LT(mp3->Playlist().size(), 40u);
}

TEST_F(Mp3, InitLogsEachStepAndStopsAtTheFirstFailure) {
  mp3->Init();
  for (const char* line : {"Mp3 initialization.", ".. creating GraphBuilder", "GraphBuilder created.",
                           "Got IMediaControl interface.", "Got IMediaSeeking interface.", "Got IBasicAudio interface.",
                           "Mp3 initialized successful."})
    EXPECT_TRUE(Logged(line)) << line;
  mp3->Finalize();
  EXPECT_TRUE(Logged("Mp3 finalization."));
  EXPECT_TRUE(Logged("Mp3 finalized successful."));
  // Logged searches every line, so the first Init's "Got IBasicAudio interface." would break the
  // check for its absence below.
  log->ClearLines();
  platform::InjectSoundFailure(platform::SoundOp::CreateMediaGraph, platform::sounderr::NoInterface);
  mp3->Init();
  EXPECT_TRUE(Logged("Failed to create instance of GraphBuilder. Check that DirectX 8.1 or later is installed."));
  EXPECT_EQ(mp3->GetState(), EngineMp3::kNoState);
  platform::InjectSoundFailure(platform::SoundOp::QueryMediaSeeking, platform::sounderr::NoInterface);
  mp3->Init();
  EXPECT_TRUE(Logged("IMediaSeeking interface is not supported."));
  EXPECT_FALSE(Logged("Got IBasicAudio interface."));
  EXPECT_FALSE(mp3->IsAtEnd());
}

TEST_F(Mp3, UnreadableFileIsLoggedAndThePlayerStops) {
  folder.Write("bad.mp3", std::string(4000, 'z'));
  mp3->AddFile("bad.mp3");
  mp3->PlayList();
  EXPECT_TRUE(Logged("Failed to load file: bad.mp3"));
  EXPECT_TRUE(Logged("Unable to play mp3: bad.mp3"));
  EXPECT_FALSE(mp3->Loaded());
  EXPECT_NE(mp3->GetState(), platform::mediastate::Running);
}

TEST_F(Mp3, VolumeMapsLikeTheSoundsAndCarriesOverToTheNextFile) {
  if (!mediatest::HaveEncoder()) GTEST_SKIP() << "no MP3 encoder";
  ASSERT_TRUE(mediatest::MakeMp3(folder.Path() + "a.mp3", 300));
  ASSERT_TRUE(mp3->LoadFile("a.mp3"));
  // Input is held to 0..100 and mapped as (v - 100) * 50: 50 gives -2500, while 150 counts as 100
  // and gives 0. PutVolume below takes the mapped value directly.
  const int32_t rows[][2] = {{150, 0}, {-5, -5000}, {50, -2500}, {100, 0}, {0, -5000}};
  for (const auto& row : rows) {
    mp3->SetVolume(row[0]);
    EXPECT_EQ(mp3->GetVolume(), row[1]) << row[0];
  }
  mp3->PutVolume(-1234);
  mp3->SetBalance(-600);
  ASSERT_TRUE(mp3->LoadFile("a.mp3"));
  EXPECT_EQ(mp3->GetVolume(), -1234);
  EXPECT_EQ(mp3->GetBalance(), -600);
}

TEST_F(Mp3, PlaylistMovesOnAtTheEndOfEachFileAndWraps) {
  if (!mediatest::HaveEncoder()) GTEST_SKIP() << "no MP3 encoder";
  folder.Write("p/readme.txt", "");
  for (const char* f : {"p/1.mp3", "p/2.mp3", "p/3.mp3"}) ASSERT_TRUE(mediatest::MakeMp3(folder.Path() + f, 1500));
  mp3->AddFolder("p");
  ASSERT_EQ(mp3->Playlist().size(), 3u);
  mp3->PlayList();
  ASSERT_TRUE(mp3->Loaded());
  std::vector<uint32_t> played = {mp3->CurrentIndex()};
  // A check comes about every 1008 ms (63 steps of 16), so a 1500 ms file is found ended at about
  // 2016 ms. Three files need some 6050 ms, which fits in the 6400 ms of 400 steps.
  for (int step = 0; step < 400 && played.size() < 4; ++step) {
    Pass(16);
    mp3->Update();
    if (mp3->CurrentIndex() != played.back() || (played.size() == 3 && mp3->CurrentIndex() == 0))
      played.push_back(mp3->CurrentIndex());
    EXPECT_EQ(mp3->GetState(), platform::mediastate::Running);
  }
  EXPECT_EQ(played, (std::vector<uint32_t>{0, 1, 2, 0}));
}

TEST_F(Mp3, UpdateChecksAtOnceThenOnlyAfterMoreThanASecond) {
  if (!mediatest::HaveEncoder()) GTEST_SKIP() << "no MP3 encoder";
  ASSERT_TRUE(mediatest::MakeMp3(folder.Path() + "a.mp3", 300));
  ASSERT_TRUE(mp3->LoadFile("a.mp3"));
  mp3->Run();
  const char* line = "Failed to get current stream position.";
  // With 100 failures queued, each check logs this line once, so counting lines counts checks.
  platform::InjectSoundFailure(platform::SoundOp::MediaPosition, platform::sounderr::Generic, 100);
  mp3->Update();
  EXPECT_EQ(CountLines(line), 1);
  Pass(1000);
  mp3->Update();
  EXPECT_EQ(CountLines(line), 1);
  Pass(1);
  mp3->Update();
  EXPECT_EQ(CountLines(line), 2);
  // The position failures still queued must go, or IsAtEnd would not get as far as the stop
  // position.
  platform::ClearSoundFailures();
  platform::InjectSoundFailure(platform::SoundOp::MediaStopPosition, platform::sounderr::Generic);
  EXPECT_FALSE(mp3->IsAtEnd());
  EXPECT_TRUE(Logged("Failed to get stop stream position."));
}

TEST_F(Mp3, PauseHoldsTheTrackThroughUpdates) {
  if (!mediatest::HaveEncoder()) GTEST_SKIP() << "no MP3 encoder";
  ASSERT_TRUE(mediatest::MakeMp3(folder.Path() + "a.mp3", 300));
  mp3->AddFile("a.mp3");
  // The second entry makes a wrong move visible as index 1; a list of one would wrap back to 0.
  mp3->AddFile("a.mp3");
  mp3->PlayList();
  mp3->Pause();
  for (int i = 0; i < 5; ++i) {
    Pass(1001);
    mp3->Update();
  }
  EXPECT_EQ(mp3->CurrentIndex(), 0u);
  EXPECT_EQ(mp3->GetState(), platform::mediastate::Paused);
  EXPECT_FALSE(mp3->IsAtEnd());
}
