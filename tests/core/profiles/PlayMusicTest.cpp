// The music of a screen: the player's MP3 playlist first, else the screen's own track.
#include <gtest/gtest.h>

#include "PlayMusic.h"
#include "ProfileFakes.h"

namespace {

using profiletest::ProfileFixture;

class Music : public ::testing::Test, public ProfileFixture {};

const char kWelcome[] = "Data\\Sound\\Music\\plinkar2_welcome.ogg";
const char kTheme[] = "Data\\Sound\\Music\\plinkar2_theme.ogg";

// An MP3 player with files in its playlist wins over the track. Then keepRunning leaves a playing
// list wholly alone, but a stopped one is started again. Without MP3 files a track that already
// streams is not restarted, and an empty track name asks for the next one only if nothing streams
// or the music is over, and keepRunning is off.
TEST_F(Music, Decisions) {
  struct Case {
    const char* what;
    bool mp3;        // the player exists
    size_t files;    // in its playlist
    uint32_t state;  // 2 playing
    bool sound;      // the sound output exists
    const char* streamed;
    bool over;
    const char* track;
    bool keepRunning;
    // The full list of expected calls in order; an empty one means that PlayMusic must not touch
    // any player.
    std::vector<std::string> calls;
  } cases[] = {
      {"mp3 files: the playlist starts", true, 3, 0, true, "", false, kWelcome, false, {"mp3 list", "mp3 volume 45"}},
      {"mp3 playing: only the volume", true, 3, 2, true, "", false, kTheme, false, {"mp3 volume 45"}},
      {"mp3 playing, keep running", true, 3, 2, true, "", false, kWelcome, true, {}},
      {"mp3 stopped, keep running", true, 3, 1, true, "", false, kWelcome, true, {"mp3 list", "mp3 volume 45"}},
      {"no mp3 files: the track", true, 0, 0, true, "", false, kWelcome, false, {std::string("stream ") + kWelcome + " loop"}},
      {"no mp3 player: the track", false, 0, 0, true, kTheme, false, kWelcome, false,
       {std::string("stream ") + kWelcome + " loop"}},
      {"the track streams already", false, 0, 0, true, kWelcome, false, kWelcome, false, {}},
      {"same track, keep running", false, 0, 0, true, kWelcome, false, kWelcome, true, {}},
      {"no sound output", false, 0, 0, false, "", false, kWelcome, false, {}},
      {"no track, nothing plays", false, 0, 0, true, "", false, "", false, {"next track"}},
      {"no track, music not over", false, 0, 0, true, kTheme, false, "", false, {}},
      {"no track, music over", false, 0, 0, true, kTheme, true, "", false, {"next track"}},
      {"no track, over, keep running", false, 0, 0, true, kTheme, true, "", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The same recording services serve every case, so the log is emptied and each scripted value
    // is set anew.
    ui.calls.clear();
    ui.mp3Exists = c.mp3;
    ui.mp3Files = c.files;
    ui.mp3State = c.state;
    ui.soundExists = c.sound;
    ui.streamed = c.streamed;
    ui.musicOver = c.over;
    // The level of 45 shows up only in the MP3 calls; the looped track is started without one.
    PlayMusic(c.track, c.keepRunning, 45);
    EXPECT_EQ(ui.calls, c.calls);
  }
}

}  // namespace
