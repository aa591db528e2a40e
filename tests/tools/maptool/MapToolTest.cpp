// The map tool as the build runs it: a script becomes maps; a broken script ends it with an error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

// A data set of two classes: bricks that break, and one class for them to hold.
void WriteData(const testsupport::TempProgramFolder& folder) {
  // The split over two files matters: brick counts as a breakable block and prize does not, which
  // the "Not a breakable block" case below relies on.
  folder.Write("Data/Text/breakable.txt", "brick=brick\r\n");
  folder.Write("Data/Text/iron_block.txt", "prize=\r\n");
}

// Holds what one run left behind: its exit code, or -1 where there was no normal exit, and its
// standard output and error in one string.
struct ToolRun {
  int exit = -1;
  std::string output;
};

// Runs the tool through the shell and waits for it. ARGUMENTS goes in unquoted, so a path with a
// blank needs quotes from the caller. The output file lands in the program folder itself and each
// run replaces it, so a snapshot that is to stay equal must look at subfolders only.
ToolRun RunTool(const testsupport::TempProgramFolder& folder, const std::string& arguments) {
  const std::string out = folder.Path() + "tool-output.txt";
  // The order of the redirections counts: standard error follows standard output into the file
  // only because that one was redirected first.
  const std::string command = std::string(MAPTOOL_PATH) + " --data " + folder.Path() + "Data " + arguments + " > " +
                              out + " 2>&1";
  const int status = std::system(command.c_str());
  ToolRun run;
  // The status is in the form wait() gives, not the plain code: on Linux an exit with 1 arrives as
  // 256, so it has to be unpacked before a test can compare it.
  run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = testsupport::ReadFile(out);
  return run;
}

// Every file under FOLDER with its bytes, to tell whether a run changed anything there.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  // The keys are full paths, so an added, a removed and a changed file each make two snapshots
  // differ; an empty folder does not show.
  std::map<std::string, std::string> files;
  std::error_code ec;
  // With the error code, a folder that cannot be opened yields an empty map instead of an
  // exception.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
    if (entry.is_regular_file()) files[entry.path().string()] = testsupport::ReadFile(entry.path().string());
  return files;
}

// The asserts inside the script follow its own arithmetic: v1 names the object just created and v3
// holds the sum. The loop puts bricks at x = 150, 200 and 250 and leaves x at 300; with the first
// brick at 100 that makes 4. The fifth brick comes after the first save, so only the second map
// has it.
const char kLevel[] =
    "# a row of bricks, the first holding the prize\r\n"
    "MapCreate\r\n"
    "SetVar map.env uw\r\n"
    "ObjCreate brick 100 100\r\n"
    "HoldBonus !(v1) prize\r\n"
    "AssertHeld !(v1) prize\r\n"
    "SetVar x 150\r\n"
    "loop 3\r\n"
    "ObjCreate brick !(x) 100\r\n"
    "AssertHeld !(v1) none\r\n"
    "+ !(x) 50\r\n"
    "SetVar x !(v3)\r\n"
    "endloop\r\n"
    "AssertObjects brick 4\r\n"
    "AssertObjects * 4\r\n"
    "AssertVar x 300\r\n"
    "MapSave data\\maps\\t_01.map\r\n"
    "ObjCreate brick 500 500\r\n"
    "MapSave data\\maps\\more\\t_02.map\r\n";

// Takes one script through the whole round: build, list, check, and build again. The file tests
// are ASSERTs because the later steps read those maps.
TEST(MapTool, AScriptBecomesItsMapsWhichSaveAgainByteForByte) {
  testsupport::TempProgramFolder folder;
  WriteData(folder);
  folder.Write("levels/t_01.con", kLevel);
  folder.Write("out/Data/keep.txt", "");  // the tool reuses the folder whatever its case
  const ToolRun run = RunTool(folder, "--out " + folder.Path() + "out --list " + folder.Path() + "list.txt " +
                                      folder.Path() + "levels/t_01.con");
  ASSERT_EQ(0, run.exit) << run.output;
  ASSERT_TRUE(folder.Exists("out/Data/maps/t_01.map"));
  ASSERT_TRUE(folder.Exists("out/Data/maps/more/t_02.map"));
  // The list names the maps in the order they were saved, with the folder's own spelling "Data"
  // and forward slashes, although the script writes data\maps with backslashes.
  EXPECT_EQ((std::vector<std::string>{folder.Path() + "out/Data/maps/t_01.map",
                                      folder.Path() + "out/Data/maps/more/t_02.map"}),
            testsupport::SplitLines(folder.Read("list.txt")));
  // The held bonus must reach the saved bytes, not just satisfy AssertHeld while the script runs.
  EXPECT_NE(std::string::npos, folder.Read("out/Data/maps/t_01.map").find("prize"));
  EXPECT_EQ(kLevel, folder.Read("levels/t_01.con"));

  // Given a folder, the check goes into its subfolders too: the count of 2 includes more/t_02.map.
  const ToolRun check = RunTool(folder, "--check " + folder.Path() + "out/Data/maps");
  EXPECT_EQ(0, check.exit) << check.output;
  EXPECT_NE(std::string::npos, check.output.find("2 maps load and save again byte for byte")) << check.output;

  // The same script in a fresh process makes the same bytes.
  const std::string first = folder.Read("out/Data/maps/t_01.map");
  // This run goes to the same output folder, so the first bytes have to be read before it starts.
  ASSERT_EQ(0, RunTool(folder, "--out " + folder.Path() + "out " + folder.Path() + "levels/t_01.con").exit);
  EXPECT_EQ(first, folder.Read("out/Data/maps/t_01.map"));
}

// Each case puts its faulty lines in the middle of a script that is otherwise good and ends in a
// save. The tool must exit with 1, report the expected text and leave no bad.map, which shows that
// it did not carry on to the end.
TEST(MapTool, ABrokenScriptEndsTheToolWithAnErrorAndWritesNoMap) {
  struct Case {
    const char* line;
    const char* reported;
  };
  // The expected texts count on the fixed opening, which creates one brick: hence "1 objects of
  // class brick" and v1 being "obj1". "ObjCreate brick 1" gives two arguments of the three wanted.
  const Case cases[] = {
      {"ObjCreate nosuch 1 1", "Class not found: nosuch"},
      {"ObjCreate brick 1 1\r\nHoldBonus !(v1) nosuch", "Class not found: nosuch"},
      {"ObjCreate prize 1 1\r\nHoldBonus !(v1) prize", "Not a breakable block: "},
      {"HoldBonus obj99 prize", "Object not found."},
      {"Frobnicate 1", "Unknown command: func Frobnicate 1"},
      {"ObjCreate brick 1", "Invalid number of arguments, got: 2, expected: 3"},
      {"MapSave ..\\up.map", "Refused file name outside the program folder: ..\\up.map"},
      {"MapSave Data", "Error opening file: Data"},
      {"AssertObjects brick 5", "Assertion failed: 1 objects of class brick, expected 5"},
      {"AssertVar v1 nothing", "Assertion failed: v1 is \"obj1\", expected \"nothing\""},
      {"Fail the level is not done", "Assertion failed: the level is not done"},
      {"loop 2\r\nObjCreate brick 5 5", "Script Error: endloop not found."},
      {"MapFree\r\nObjCreate brick 5 5", "No map is available."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new folder for each case, so that no file from an earlier case can decide the result.
    testsupport::TempProgramFolder folder;
    WriteData(folder);
    // The second MapCreate gives the closing MapSave a map to write even after the MapFree case.
    const std::string script = std::string("MapCreate\r\nObjCreate brick 10 10\r\n") + c.line +
                               "\r\nMapCreate\r\nMapSave data\\maps\\bad.map\r\n";
    folder.Write("levels/bad.con", script);
    const ToolRun run = RunTool(folder, "--out " + folder.Path() + "out " + folder.Path() + "levels/bad.con");
    EXPECT_EQ(1, run.exit) << run.output;
    EXPECT_NE(std::string::npos, run.output.find(c.reported)) << run.output;
    EXPECT_FALSE(folder.Exists("out/data/maps/bad.map"));
  }
}

TEST(MapTool, TheSourcesAndForeignFoldersAreNeverWrittenTo) {
  testsupport::TempProgramFolder folder;
  WriteData(folder);
  // The creation test drops failed lines from the script it ran: from the tool's copy only.
  const std::string script = "SetVar CreationTest 1\r\nMapCreate\r\nobjcreate nosuch 1 1\r\n";
  folder.Write("levels/drop.con", script);
  EXPECT_EQ(1, RunTool(folder, "--out " + folder.Path() + "out " + folder.Path() + "levels/drop.con").exit);
  EXPECT_EQ(script, folder.Read("levels/drop.con"));

  // A scratch folder must be one the tool made: anything else is left alone.
  folder.Write("precious/file.txt", "mine");
  // drop.con ends with 1 without --work as well, so the unchanged bytes of the file are what
  // counts here.
  const ToolRun refused = RunTool(folder, "--out " + folder.Path() + "out --work " + folder.Path() + "precious " +
                                          folder.Path() + "levels/drop.con");
  EXPECT_EQ(1, refused.exit);
  EXPECT_EQ("mine", folder.Read("precious/file.txt"));

  const ToolRun missing = RunTool(folder, "--out " + folder.Path() + "out " + folder.Path() + "levels/none.con");
  EXPECT_EQ(1, missing.exit);
  // An option without its value gives 2, apart from the 1 of a script that fails or cannot be
  // found.
  EXPECT_EQ(2, RunTool(folder, "--out").exit);
}

TEST(MapTool, AMapThatDoesNotSaveAgainTheSameFailsTheCheck) {
  testsupport::TempProgramFolder folder;
  WriteData(folder);
  folder.Write("levels/t.con", "MapCreate\r\nObjCreate brick 10 10\r\nMapSave data\\maps\\t.map\r\n");
  ASSERT_EQ(0, RunTool(folder, "--out " + folder.Path() + "out " + folder.Path() + "levels/t.con").exit);
  std::string bytes = folder.Read("out/data/maps/t.map");
  // Flipping the lowest bit of the last byte keeps the file's length, so the check has to notice
  // the content. It is reported as a map that does not load.
  bytes[bytes.size() - 1] ^= 1;  // the trailer no longer fits
  folder.Write("out/data/maps/t.map", bytes);
  const ToolRun check = RunTool(folder, "--check " + folder.Path() + "out/data/maps/t.map");
  EXPECT_EQ(1, check.exit);
  EXPECT_NE(std::string::npos, check.output.find("does not load")) << check.output;
}

// Each case tries one write outside the maps folder. Both the game's message and the tool's own
// explanation must appear, and the data set and the output folder must stay byte for byte as they
// were.
TEST(MapTool, AScriptWritesNothingButMapsUnderItsScratchMapsFolder) {
  struct Case {
    const char* line;
    const char* reported;  // the game's own line for the refused write
  };
  const Case cases[] = {
      {"MapSave data\\text\\x.map", "Error opening file: data\\text\\x.map"},
      {"ListVars data\\text\\x.txt", "Failed to open file: data\\text\\x.txt"},
      {"ListVars data\\text\\breakable.txt", "Failed to open file: data\\text\\breakable.txt"},
      {"endrec data\\objects\\x.con", "Failed to open file: data\\objects\\x.con"},
      {"MapSave Game.so", "Error opening file: Game.so"},
      {"ListVars log.txt", "Failed to open file: log.txt"},
      {"endrec levels\\w.con", "Failed to open file: levels\\w.con"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    testsupport::TempProgramFolder folder;
    WriteData(folder);
    // Gives the data set an Objects folder, the place one of the endrec cases aims at.
    folder.Write("Data/Objects/iron_block/prize.txt", "");
    folder.Write("out/Game.so", "the module");
    // The last line is a permitted save. As the output folder must not change, the refused write
    // before it has to keep w.map out as well.
    folder.Write("levels/w.con", std::string("MapCreate\r\nObjCreate brick 10 10\r\n") + c.line +
                                     "\r\nMapSave data\\maps\\w.map\r\n");
    // Both snapshots come after the last Write and just before the run, so a difference can only
    // come from the tool.
    const auto data = Snapshot(folder.Path() + "Data");
    const auto out = Snapshot(folder.Path() + "out");
    const ToolRun run = RunTool(folder, "--out " + folder.Path() + "out " + folder.Path() + "levels/w.con");
    EXPECT_EQ(1, run.exit) << run.output;
    EXPECT_NE(std::string::npos, run.output.find(c.reported)) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("a level script writes only maps under data\\maps\\")) << run.output;
    EXPECT_EQ(data, Snapshot(folder.Path() + "Data"));
    EXPECT_EQ(out, Snapshot(folder.Path() + "out"));
  }
}

TEST(MapTool, RoughEdges) {
  testsupport::TempProgramFolder folder;
  WriteData(folder);
  // A blank in the script's name.
  folder.Write("my levels/first one.con", "MapCreate\r\nObjCreate brick 10 10\r\nMapSave data\\maps\\one.map\r\n");
  // The single quotes keep the shell from splitting the path at its blank.
  const ToolRun blank =
      RunTool(folder, "--out " + folder.Path() + "out '" + folder.Path() + "my levels/first one.con'");
  EXPECT_EQ(0, blank.exit) << blank.output;
  EXPECT_TRUE(folder.Exists("out/Data/maps/one.map"));

  // A script that saves nothing made no level.
  folder.Write("levels/none.con", "MapCreate\r\nObjCreate brick 10 10\r\n");
  // Nothing in this script fails, yet the run must end with 1.
  const ToolRun none = RunTool(folder, "--out " + folder.Path() + "out " + folder.Path() + "levels/none.con");
  EXPECT_EQ(1, none.exit) << none.output;
  EXPECT_NE(std::string::npos, none.output.find("saves no map")) << none.output;

  // A check of an empty folder checks nothing.
  folder.Write("empty/readme.txt", "");
  // The readme makes the folder exist without being a map, so the error is about finding no maps.
  const ToolRun empty = RunTool(folder, "--check " + folder.Path() + "empty");
  EXPECT_EQ(1, empty.exit) << empty.output;
  EXPECT_NE(std::string::npos, empty.output.find("no map to check")) << empty.output;
}

}  // namespace
