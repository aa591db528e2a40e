// Script functions on variables through console lines: SetVar and GetVar, concat, arithmetic, the lists.
#include <algorithm>

#include "ScriptFixture.h"
#include "TestSupport.h"

namespace scripttest {
namespace {

// Runs console lines that set, read, compute and list variables, then checks the resulting
// properties, the log lines and the files written. Arithmetic and concat leave their result in v3,
// while ObjCreate leaves the new object's name in v1, from where the tests pick it up. Many checks
// compare the whole log since the last NewLog call, so a stray line fails them, and a call that
// ignores the result clears the way for the next check.
class VariableFunctionsTest : public ScriptTest {};

// Sums and products wrap around, quotients truncate, and the two quotients with no
// 32-bit value are defined (this runs under the undefined-behaviour sanitizer too).
TEST_F(VariableFunctionsTest, ArithmeticOn32BitIntegers) {
  struct Case {
    const char* line;
    const char* v3;
    // Null means that the line must log nothing at all.
    const char* log;
  };
  // The product 65536 * 65536 is 2^32, whose low 32 bits are 0; 2147483647 squared is 2^62 - 2^32
  // + 1, which leaves 1. A word that is not a number counts as 0, so abc + 4 gives 4.
  const Case cases[] = {
      {"/ 7 2", "3", nullptr},
      {"/ -7 2", "-3", nullptr},
      {"- 3 5", "-2", nullptr},
      {"+ abc 4", "4", nullptr},
      {"* 6 -7", "-42", nullptr},
      {"+ 2147483647 1", "-2147483648", nullptr},
      {"- -2147483648 1", "2147483647", nullptr},
      {"* 65536 65536", "0", nullptr},
      {"* 2147483647 2147483647", "1", nullptr},
      {"/ 5 0", "0", "Division by zero: the result is 0."},
      {"/ -2147483648 -1", "-2147483648", "Division overflow: the result wraps around."},
      {"/ -2147483648 1", "-2147483648", nullptr},
      {"concat ab cd", "abcd", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A fresh marker keeps a result of the previous case from passing for this one.
    GetGlobalProperties().SetProperty("v3", "unset");
    NewLog();
    Run(c.line);
    EXPECT_EQ(c.v3, Var("v3"));
    const std::vector<std::string> log = NewLog();
    if (c.log)
      EXPECT_EQ(std::vector<std::string>{c.log}, log);
    else
      EXPECT_TRUE(log.empty());
  }
  // A wrong count changes nothing but the log; an argument that expands to nothing
  // ends the list there.
  Run("+ 1");
  // This is still the result of the table's last row, so that row has to stay last or this value
  // has to change with it.
  EXPECT_EQ("abcd", Var("v3"));
  EXPECT_EQ("Invalid number of arguments, got: 1, expected: 2", NewLog().at(0));
  Run("concat !(undefined) b");
  EXPECT_EQ(std::vector<std::string>{"Invalid number of arguments, got: 0, expected: 2"}, NewLog());
}

TEST_F(VariableFunctionsTest, SetVarAndGetVarWithoutAMap) {
  Run("SetVar speed 5");
  EXPECT_EQ("5", Var("speed"));
  Run("concat a b");
  EXPECT_EQ("ab", Var("v3"));
  NewLog();
  // Each of these needs a map, even GetVar on a variable that exists. SetVar x also has too few
  // arguments, yet only the missing map is reported, so that check comes first.
  for (const char* line : {"SetVar map.env uw", "GetVar v3", "SetVar env gr map", "SetVar x"}) {
    SCOPED_TRACE(line);
    Run(line);
    EXPECT_EQ(std::vector<std::string>{"No map is available."}, NewLog());
  }
  // The refused line must not have fallen back to a global variable with a point in its name.
  EXPECT_EQ("", Var("map.env"));
}

TEST_F(VariableFunctionsTest, SetVarReachesMapAndObjectProperties) {
  Run("MapCreate");
  Run("ObjCreate slider 100 100");
  const std::string mover = Var("v1");
  Run("ObjCreate red 200 100");
  const std::string block = Var("v1");
  // The marker shows which forms of SetVar write v3: neither form on the map does, nor does the
  // form with the owner as third word, but object.property stores the object's name there.
  GetGlobalProperties().SetProperty("v3", "unset");
  NewLog();

  Run("SetVar map.env uw");
  Run("GetVar map.env");
  EXPECT_EQ(std::vector<std::string>{"map.env is uw"}, NewLog());
  Run("SetVar env gr map");
  EXPECT_EQ("gr", Map()->Properties().GetValue("env"));
  EXPECT_EQ("unset", Var("v3"));

  Run("SetVar movedir 1 " + mover);  // the owner form leaves v3 alone
  // The mover's own properties are mirrored in the global set under its name, so the value can be
  // read from there too.
  EXPECT_EQ("1", Var(mover + ".movedir"));
  EXPECT_EQ("unset", Var("v3"));
  Run("SetVar " + mover + ".movedir 2");
  EXPECT_EQ("2", Object(mover)->GetProperties()->GetValue("movedir"));
  EXPECT_EQ(mover, Var("v3"));
  Run("SetVar " + block + ".speed 9");  // no properties of its own: v3 is set all the same
  EXPECT_EQ(block, Var("v3"));
  EXPECT_EQ("", Var(block + ".speed"));
  // The value for the block was dropped without a log line.
  EXPECT_TRUE(NewLog().empty());

  Run("SetVar a.b.c 1");  // split at the first point: object "a", property "b.c"
  EXPECT_EQ(std::vector<std::string>{"Object not found."}, NewLog());
  Run("SetVar x 1 nosuch");
  EXPECT_EQ(std::vector<std::string>{"Object not found."}, NewLog());
  Run("SetVar x");
  EXPECT_EQ((std::vector<std::string>{"Invalid number of arguments, got: 1, expected: 3", "Param with index 0 is x"}),
            NewLog());
  Run("GetVar");
  EXPECT_EQ(std::vector<std::string>{"Invalid number of arguments, got: 0, expected: 1"}, NewLog());
  // Quotes keep words with spaces together, in the name as well as in the value.
  Run("SetVar \"quoted name\" \"two words\"");
  EXPECT_EQ("two words", Var("quoted name"));
}

TEST_F(VariableFunctionsTest, ListFuncsWritesTheTwentySixFunctionsInNameOrder) {
  Run("ListFuncs funcs.txt");
  EXPECT_EQ(std::vector<std::string>{"Script funcs listed."}, NewLog());
  std::vector<std::string> want = {"unselectall", "objsel", "objpos", "objdel", "objcreate", "setvar", "getvar",
                                   "toptext", "mapcreate", "mapfree", "maptiles", "mapload", "reload", "mapsave",
                                   "undo", "cds", "concat", "+", "-", "*", "/", "listfuncs", "listvars",
                                   "convert", "level", "nextlevel"};
  // The names above are in no sorted order; sorting by character code puts the four operator signs
  // before the letters.
  std::sort(want.begin(), want.end());
  EXPECT_EQ(want, testsupport::SplitLines(folder_->Read("funcs.txt")));
  const std::string bytes = folder_->Read("funcs.txt");
  // Splitting into lines does not show how they end, so the first two names are checked byte by
  // byte: one sign, CR and LF each.
  EXPECT_EQ("*\r\n+\r\n", bytes.substr(0, 6));
}

TEST_F(VariableFunctionsTest, ListVarsWritesNameEqualsValue) {
  Run("SetVar speed 5");
  Run("ListVars vars\\all.txt");
  EXPECT_EQ(std::vector<std::string>{"Script vars listed."}, NewLog());
  // The backslash in the console line separates folders, so the file is found in the subfolder
  // vars.
  const std::vector<std::string> lines = testsupport::SplitLines(folder_->Read("vars/all.txt"));
  EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "speed=5"));
}

TEST_F(VariableFunctionsTest, ListsStayInsideTheProgramFolder) {
  const std::string outside = folder_->Path() + "outside.txt";
  const std::vector<std::string> lines = {"ListFuncs ..\\up.txt", "ListVars ../up.txt", "ListFuncs " + outside,
                                         "ListVars C:\\x.txt"};
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    Run(line);
    const std::vector<std::string> log = NewLog();
    ASSERT_EQ(1u, log.size());
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the file name after it open.
    EXPECT_EQ(0u, log[0].rfind("Refused file name outside the program folder: ", 0));
  }
  EXPECT_FALSE(folder_->Exists("outside.txt"));
}

}  // namespace
}  // namespace scripttest
