// The script test fixture: a fresh program folder, the engine singletons, the screen, test classes.
#include "ScriptFixture.h"

#include "EngineLog.h"
#include "GameRecordIo.h"
#include "GameSkin.h"
#include "LoadingClock.h"
#include "Screen.h"
#include "ScriptFunctions.h"

namespace scripttest {

// Builds the world the script tests run in and tears it down again, and gives the test objects
// their hit test and their records. A mover's record is the block's record followed by its
// properties, so Save and Load must keep the same order at each level. SetUp registers the classes
// before it creates the screen and the console, and takes the log position last, so NewLog starts
// with what the test itself causes.
int32_t TestBlock::clockNestingAtDeletion = -1;

TestBlock::~TestBlock() { clockNestingAtDeletion = gClockNesting; }

bool TestBlock::HitTest(int32_t sx, int32_t sy) {
  const int32_t dx = sx - map->MapToScreenX(x), dy = sy - map->MapToScreenY(y);
  // Compares squares, so no root is needed, and the edge counts as a hit: an offset of 6 and 8
  // gives 100 and hits, 8 and 7 gives 113 and misses.
  return dx * dx + dy * dy <= 100;
}

void TestBlock::Save(EngineStream& stream) {
  GameMapObject::Save(stream);
  WriteI32(stream, hits);
}

bool TestBlock::Load(EngineStream& stream) {
  const bool ok = GameMapObject::Load(stream);
  // The read stands before the && so that hits is consumed even when the base record failed.
  return ReadI32(stream, hits) && ok;
}

// The base is constructed first, so name can already be used here.
TestMover::TestMover(GameMap* map) : TestBlock(map), properties(std::make_unique<MirroredPropertySet>(name)) {
  properties->SetProperty("movedir", "0");
}

void TestMover::Save(EngineStream& stream) {
  TestBlock::Save(stream);
  properties->Save(stream);
}

bool TestMover::Load(EngineStream& stream) {
  const bool ok = TestBlock::Load(stream);
  return properties->Load(stream) && ok;
}

namespace {
GameMapObject* MakeBlock(GameMap* map) { return new TestBlock(map); }
GameMapObject* MakeMover(GameMap* map) { return new TestMover(map); }
}  // namespace

void ScriptTest::SetUp() {
  folder_ = std::make_unique<testsupport::TempProgramFolder>();
  engine_ = std::make_unique<testsupport::EngineSingletons>();
  // The functions outlive a single test in the global property set, so they are registered only
  // once per process.
  if (!GetGlobalProperties().HasFunction("ObjCreate")) RegisterScriptFunctions();
  GetClassFactoryMap()["block"] = &MakeBlock;
  GetClassFactoryMap()["mover"] = &MakeMover;
  // Each class has a skin of one frame, so nothing but the functions' own lines is logged.
  const std::vector<uint8_t> anim = EncodeAnimFile({0}, {}, 1);
  for (const char* skin : {"Data\\Objects\\block\\red", "Data\\Objects\\block\\blue", "Data\\Objects\\mover\\slider"})
    folder_->Write(std::string(skin) + "\\anim", std::string(anim.begin(), anim.end()));
  gClassRegistry->Register("red", "Data\\Objects\\block\\red", &MakeBlock);
  gClassRegistry->Register("blue", "Data\\Objects\\block\\blue", &MakeBlock);
  gClassRegistry->Register("slider", "Data\\Objects\\mover\\slider", &MakeMover);

  ui_ = std::make_unique<uitest::UiFixture>();
  InstallPlayProgress(&progress_);
  gInGameScreen = new InGameScreen();
  gInGameScreen->Create();
  gInGameScreen->Arrange();
  console_ = std::make_unique<GameConsole>();
  logSeen_ = gLog->LineCount();
}

void ScriptTest::TearDown() {
  console_.reset();
  ClearCurrentScreen();
  delete gInGameScreen;
  gInGameScreen = nullptr;
  // progress_ is a member of the fixture, so the pointer to it is withdrawn before the fixture
  // goes, and after the screen has been deleted.
  InstallPlayProgress(nullptr);
  ui_.reset();
  engine_.reset();
  folder_.reset();
}

std::vector<std::string> ScriptTest::NewLog() {
  std::vector<std::string> lines;
  for (uint32_t i = logSeen_; i < gLog->LineCount(); ++i) lines.push_back(gLog->Line(i));
  // Moves the mark forward, so a call whose result is ignored serves to discard earlier lines.
  logSeen_ = gLog->LineCount();
  return lines;
}

}  // namespace scripttest
