// Property sets: case-blind names, the empty-value rule, the saved form, mirrors and functions.
#include "FrameworkFixture.h"
#include "GameRecordIo.h"
#include "GameVar.h"

namespace {

// Checks the name and value table that maps and objects use: lookup, saving and loading, mirroring
// into the global set, script functions and the text lists. Names are turned to lower case when
// they are stored, which decides both the saved bytes and the sort order. The two script functions
// write to gCalls, so a test can tell which one ran and with which arguments.
std::vector<std::string> gCalls;
void Record(std::vector<std::string>* args) {
  std::string line = "first";
  for (const auto& a : *args) line += "|" + a;
  gCalls.push_back(line);
}
void Other(std::vector<std::string>*) { gCalls.push_back("second"); }

class PropertySetTest : public FrameworkTest {};

TEST_F(PropertySetTest, NamesAreCaseBlindAndEmptyValuesToggle) {
  PropertySet set;
  set.SetProperty("Speed", "5");
  EXPECT_EQ(set.GetValue("SPEED"), "5");
  EXPECT_EQ(set.GetInt("speed", 0), 5);
  EXPECT_EQ(set.GetString("nothing", "dflt"), "dflt");
  set.SetInt("neg", -3);
  EXPECT_EQ(set.GetValue("neg"), "-3");

  set.SetProperty("x", "");  // absent: added with an empty value
  EXPECT_TRUE(set.Has("x"));
  set.SetProperty("x", "");  // present: removed
  EXPECT_FALSE(set.Has("x"));
  EXPECT_EQ(set.GetValue("x"), "");
}

TEST_F(PropertySetTest, SavedFormIsCountThenPairsInNameOrder) {
  PropertySet empty;
  MemoryStream s0;
  empty.Save(s0);
  EXPECT_EQ(Bytes(s0), std::string(4, '\0'));

  PropertySet set;
  set.SetProperty("b", "2");
  set.SetProperty("A", "");
  MemoryStream s;
  set.Save(s);
  // Name a comes first, in lower case and with an empty value. The last literal is split before
  // the 2 because \0 followed by a digit would be read as one octal escape.
  const std::string expected = std::string("\x02\0\0\0", 4) + std::string("\x01\0\0\0a", 5) +
                               std::string(4, '\0') + std::string("\x01\0\0\0b", 5) +
                               std::string("\x01\0\0\0" "2", 5);
  EXPECT_EQ(Bytes(s), expected);

  MemoryStream in(s.Data(), s.Size());
  PropertySet back;
  // Must be gone after Load, which replaces the contents and doesn't merge them.
  back.SetProperty("stale", "1");
  ASSERT_TRUE(back.Load(in));
  EXPECT_EQ(back.Variables(), set.Variables());
}

TEST_F(PropertySetTest, LongValuesAreStoredCutSoTheRestStillReads) {
  PropertySet set;
  set.SetProperty("a", std::string(300, 'q'));
  set.SetProperty("b", "after");
  MemoryStream s;
  set.Save(s);
  MemoryStream in(s.Data(), s.Size());
  PropertySet back;
  ASSERT_TRUE(back.Load(in));
  // 300 characters are cut to 255 on saving. The stored length has to match the cut text, or
  // reading b would start in the middle of the rest.
  EXPECT_EQ(back.GetValue("a"), std::string(255, 'q'));
  EXPECT_EQ(back.GetValue("b"), "after");
}

TEST_F(PropertySetTest, ALyingCountEndsAtTheEndOfTheStream) {
  MemoryStream s;
  // Promises over four billion pairs and delivers one, so Load must stop with false when the
  // stream ends.
  WriteU32(s, 0xFFFFFFFFu);
  WriteString(s, "a");
  WriteString(s, "b");
  MemoryStream in(s.Data(), s.Size());
  PropertySet set;
  EXPECT_FALSE(set.Load(in));
}

TEST_F(PropertySetTest, MirroredSetCopiesIntoTheGlobalSet) {
  PropertySet& global = GetGlobalProperties();
  {
    // The block ends the life of this set, so that its destructor has run when the copies are
    // checked below.
    MirroredPropertySet map("map");
    map.SetProperty("Env", "uw");
    map.SetProperty("onLoad", "");
    EXPECT_EQ(global.GetValue("map.env"), "uw");
    EXPECT_TRUE(global.Has("map.onload"));

    // Load empties the table directly, then mirrors every pair again.
    PropertySet source;
    source.SetProperty("other", "1");
    MemoryStream s;
    source.Save(s);
    MemoryStream in(s.Data(), s.Size());
    ASSERT_TRUE(map.Load(in));
    EXPECT_EQ(global.GetValue("map.other"), "1");
    EXPECT_EQ(global.GetValue("map.env"), "uw");  // the old mirror stays
  }
  EXPECT_FALSE(global.Has("map.other"));

  // Deleting through the base class still removes the copies.
  PropertySet* owned = new MirroredPropertySet("obj12");
  owned->SetProperty("movedir", "1");
  EXPECT_EQ(global.GetValue("obj12.movedir"), "1");
  delete owned;
  EXPECT_FALSE(global.Has("obj12.movedir"));
}

TEST_F(PropertySetTest, FunctionsAreCaseBlindAndTheFirstRegistrationStays) {
  PropertySet set;
  gCalls.clear();
  set.RegisterFunction("ObjCreate", &Record);
  // The same name but for case: the second registration is logged and dropped, so the call below
  // still reaches Record.
  set.RegisterFunction("objcreate", &Other);
  EXPECT_TRUE(LogHas("Script function objcreate is already registered!"));
  std::vector<std::string> args{"a", "b"};
  EXPECT_TRUE(set.CallFunction("OBJCREATE", &args));
  EXPECT_FALSE(set.CallFunction("nothing", &args));
  EXPECT_EQ(gCalls, std::vector<std::string>{"first|a|b"});
}

TEST_F(PropertySetTest, ListFilesAreSortedLinesEndingInCrLf) {
  PropertySet set;
  for (const char* name : {"concat", "/", "cds", "+", "Convert", "*", "-"})
    set.RegisterFunction(name, &Other);
  set.SaveFunctionList("funcs.txt");
  // Sorted by character code after the change to lower case: the signs come before the letters,
  // and convert follows concat because v is after c.
  EXPECT_EQ(folder_->Read("funcs.txt"), "*\r\n+\r\n-\r\n/\r\ncds\r\nconcat\r\nconvert\r\n");

  set.SetProperty("Speed", "5");
  set.SetProperty("x", "");
  set.SaveVariables("vars.txt");
  // A property with an empty value is listed too, with nothing after the equals sign.
  EXPECT_EQ(folder_->Read("vars.txt"), "speed=5\r\nx=\r\n");
}

}  // namespace
