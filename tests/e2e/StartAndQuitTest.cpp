// The whole program on the headless backend: start, take input, close, and what it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

using e2e::Joined;

// Searching backwards from position 0 can match only at the start of a line, so a prefix found
// further in does not count.
size_t CountStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// A little of everything the loader forwards, then the window is closed.
const char kScript[] =
    "200 mousemove 400 300\n"
    "220 key 0x41\n"
    "230 keydown 0x25\n"
    "260 keyup 0x25\n"
    "280 lbuttondown 400 300\n"
    "290 lbuttonup 400 300\n"
    "300 wheel 400 300 -120\n"
    "320 rbuttondown 10 10\n"
    "330 rbuttonup 10 10\n"
    "340 leave\n"
    "360 activate 0\n"
    "380 activate 1\n"
    "600 close\n";

// The log line for line. What depends on the data set is matched by a rule and stands as
// one placeholder: the fonts the font list names, the user classes (three lines each, in
// name order), the number of messages and the music track.
std::vector<std::string> Shaped(const std::vector<std::string>& log, const std::string& folder,
                                std::string* problem) {
  // Lines no rule touches are copied as they are, so an unexpected line still shows up in the
  // comparison with the wanted list.
  std::vector<std::string> out;
  auto starts = [](const std::string& l, const std::string& p) { return l.rfind(p, 0) == 0; };
  const std::string look = "Looking for user classes definition: Data\\Text\\";
  // Lives outside the loop, so the name order is checked across separate class blocks too.
  std::string lastClass;
  // The header has no step because a pass may use up several lines; each branch moves i on itself.
  for (size_t i = 0; i < log.size();) {
    std::string l = log[i];
    if (starts(l, "Loading font: ")) {
      while (i < log.size() && starts(log[i], "Loading font: ")) ++i;
      // However many font lines follow one another, they leave one placeholder; a second group
      // later in the log would leave another.
      out.push_back("<fonts>");
      continue;
    }
    if (starts(l, look)) {
      while (i < log.size() && starts(log[i], look)) {
        const std::string file = log[i].substr(look.size());
        // Drops a four-character ending: "ball.txt" gives "ball". A name of four characters or
        // fewer is kept whole.
        const std::string name = file.size() > 4 ? file.substr(0, file.size() - 4) : file;
        // For "ball" the next two lines must be "Processing AI..... ball" and ".....Done.". The
        // size test comes first, so a log cut off inside a block is not read past its end. Since
        // lastClass starts empty and the comparison is <=, an empty, repeated or out-of-order name
        // is reported as well.
        if (i + 2 >= log.size() || log[i + 1] != "Processing AI..... " + name || log[i + 2] != ".....Done." ||
            name <= lastClass)
          *problem = "class list block broken at: " + log[i];
        lastClass = name;
        // Steps over the whole block even when it was broken. This may carry i past the end of the
        // log, which both loop conditions catch.
        i += 3;
      }
      out.push_back("<classes>");
      continue;
    }
    // Replaces every occurrence, starting the search afresh each time. It ends only because the
    // folder is a non-empty path that does not occur inside "<folder>" itself.
    for (size_t at; (at = l.find(folder)) != std::string::npos;) l.replace(at, folder.size(), "<folder>");
    if (starts(l, "Loaded text messages: ")) l = "Loaded text messages: <n>";
    // Has to follow the folder replacement, since the prefix it looks for already holds the
    // placeholder.
    if (starts(l, "Ogg file opened: <folder>Data/Sound/Music/")) l = "Ogg file opened: <folder>Data/Sound/Music/<track>";
    out.push_back(l);
    ++i;
  }
  return out;
}

TEST(StartAndQuitTest, FirstStartAsksClosesAndLogsInOrder) {
  e2e::ProgramRun run;
  // The folder has no game.cfg yet, so the start asks its question, and "7" answers it.
  ASSERT_EQ(0, run.Run("", kScript, "7")) << run.Output();

  const std::vector<std::string> log = run.LogLines();
  std::string problem;
  const std::vector<std::string> shaped = Shaped(log, run.Folder(), &problem);
  // Checked apart from the list below, because Shaped puts in "<classes>" even for a broken block.
  EXPECT_EQ(problem, "");
  // Every line once, in this order, nothing else. The click at 280 ms ends the logo long
  // before its fade would (so the input reached the game), and the two activate lines
  // come back as the application's deactivation and activation.
  const std::vector<std::string> want = {
      "======= WinMain =======",
      "Checking operating system version...",
      "Unknown OS, let's try to continue..",
      "It's Ok.",
      "Checking app instance...",
      "..Done.",
      "Initializing COM...",
      "..Done.",
      "Creating main window...",
      "..Done.",
      "App activated.",
      "====== Init application =======",
      "No params - using default module.",
      "Loading module: <folder>Game.so",
      "======= ENGINE INIT =======",
      "EngineResManager initialization...",
      "EngineResManager initialized.",
      "Open packages.",
      "Failed to load config: game.cfg",
      "Creating global objects..",
      "DirectSound initialization...",
      ".. creating object instance",
      "DirectSound created.",
      ".. initialize instance",
      "Instance initialized.",
      ".. setting coop level",
      "Set cooperative level.",
      ".. creating primary buffer",
      "Primary buffer created.",
      "DirectSound initialized successful.",
      "DirectDraw finalization...",
      "DirectDraw finalization done.",
      "DirectDraw initialization...",
      ".. creating object instance",
      "DirectDraw created.",
      ".. setting coop mode",
      "Windowed mode.",
      "Set cooperative mode.",
      "Needed client area width: 800",
      "Needed client area height: 600",
      "Calculated window width: 806",
      "Calculated window height: 625",
      ".. creating primary surface for windowed",
      "Primary surface for windowed created.",
      ".. creating back buffer for windowed",
      "Back buffer for windowed created.",
      ".. creating clipper",
      "Clipper created.",
      "Direct3D created.",
      "Direct3D device created.",
      "Viewport is set.",
      "<fonts>",
      "Frames reach the window through: headless record",
      "DirectDraw initialized successful.",
      "Surface manager initialized.",
      "Loaded text messages: <n>",
      "GameAreaManager initialization...",
      "GameAreaManager initialized.",
      "Skin manager initialized.",
      "======= END =======",
      "Init game stuff...",
      "Game Init...",
      "Project Init...",
      "Logo screen shown.",
      "Done.",
      "<classes>",
      "Done.",
      "Done.",
      "======= End of Init application =======",
      "======= Main Loop =======",
      "Ogg file opened: <folder>Data/Sound/Music/<track>",
      "Main menu screen shown.",
      "App deactivated.",
      "App activated.",
      "======= got WM_CLOSE =======",
      "App terminating...",
      "DirectDraw finalization...",
      "DirectDraw finalization done.",
      "DirectSound finalization...",
      "DirectSound finalization done.",
      "Mp3 finalization.",
      "Mp3 finalized successful.",
      "Surface manager finished.",
      "EngineResManager finalization...",
      "EngineResManager finalization done.",
      "GameAreaManager finalization...",
      "GameAreaManager finalization done.",
      "Skin manager finalization..",
      "Skin manager finalization done.",
      "..Done.",
      "======= end of WM_CLOSE =======",
      "======= End of Loop =======",
      "======= Free application =======",
      "App freeing...",
      "..Done.",
      "======= End of Free application =======",
      "Finalization COM...",
      "..Done.",
      "======= End of WinMain =======",
  };
  // Compares the whole lists, so a missing, extra or moved line fails. The message shows the raw
  // log, with the lines the placeholders stand for.
  EXPECT_EQ(shaped, want) << Joined(log);
  EXPECT_EQ(0u, CountStartingWith(log, "Exception in"));

  // The match stops after the caption, so the wording of the box is left open, but exactly one
  // such box must have been shown.
  EXPECT_EQ(1u, CountStartingWith(run.RecordLines(), "messagebox owner=1 flags=0x24 caption=\"Plinkar 2\""))
      << Joined(run.RecordLines());
  // The run itself wrote this file. The answer No is kept as windowed_mode 1, and ask_fullscreen 0
  // is the setting with which the next test expects no question.
  EXPECT_EQ("ask_fullscreen 0\r\nprofile Player\r\nwindowed_mode 1\r\n", run.ReadFile("game.cfg"));
}

// Starts from a config like the one a first start leaves behind, but with windowed_mode 0 and two
// more settings, to see that none of them is lost or changed.
TEST(StartAndQuitTest, SecondStartAsksNothingAndKeepsTheMode) {
  e2e::ProgramRun run;
  run.WriteFile("game.cfg", "ask_fullscreen 0\r\nwindowed_mode 0\r\nshow_fps 1\r\nmsg_location 1\r\n");
  // An answer is supplied although no box is expected; the check of the record below is what shows
  // that none appeared.
  ASSERT_EQ(0, run.Run("", "100 close\n", "6")) << run.Output();
  EXPECT_EQ(0u, CountStartingWith(run.RecordLines(), "messagebox")) << Joined(run.RecordLines());
  const std::vector<std::string> log = run.LogLines();
  // The location switch is read with the config: later lines name their source.
  EXPECT_EQ(-1, e2e::FirstMissingInOrder(log, {"Reading config file..", "======= End of Init application ======="}))
      << Joined(log);
  // The prefix ends after "GameModule, ", so the rest of the source note may change without
  // failing the test.
  EXPECT_EQ(1u, CountStartingWith(log, "Creating global objects.. (GameModule, ")) << Joined(log);
  // The file is written anew with its keys in alphabetical order: msg_location, last in the input,
  // now stands second, and the profile line has been added.
  EXPECT_EQ("ask_fullscreen 0\r\nmsg_location 1\r\nprofile Player\r\nshow_fps 1\r\nwindowed_mode 0\r\n",
            run.ReadFile("game.cfg"));
}

}  // namespace
