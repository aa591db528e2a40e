// The framework test fixture: program folder, log, resources, skins, classes, clean globals.
#include "FrameworkFixture.h"

#include "EngineLog.h"
#include "GameRecordIo.h"
#include "GameSkin.h"

// Gives the test objects their saved record and builds the surroundings a framework test runs in.
// SetUp makes the program folder and the engine singletons, after which a test may register the
// classes, write skins and search the log. The hit count follows the base record, so Load has to
// read the two in that same order.
void TestBlock::Save(EngineStream& stream) {
  GameMapObject::Save(stream);
  WriteI32(stream, hits);
}

// The hit count is read even when the base record failed, because ReadI32 stands left of the &&.
// The result is true only if both reads worked.
bool TestBlock::Load(EngineStream& stream) {
  bool ok = GameMapObject::Load(stream);
  return ReadI32(stream, hits) && ok;
}

namespace {
GameMapObject* MakeBlock(GameMap* map) { return new TestBlock(map); }
GameMapObject* MakeBall(GameMap* map) { return new TestBall(map); }
}  // namespace

void FrameworkTest::SetUp() {
  folder_ = std::make_unique<testsupport::TempProgramFolder>();
  engine_ = std::make_unique<testsupport::EngineSingletons>();
  gPathCellSize = 24;
}

void FrameworkTest::TearDown() {
  // Reverse of SetUp: the folder still exists while the singletons are destroyed.
  engine_.reset();
  folder_.reset();
}

void FrameworkTest::RegisterTestClasses() {
  GetClassFactoryMap()["block"] = &MakeBlock;
  GetClassFactoryMap()["ball"] = &MakeBall;
  gClassRegistry->Register("red", "Data\\Objects\\block\\red", &MakeBlock);
  gClassRegistry->Register("blue", "Data\\Objects\\block\\blue", &MakeBlock);
  gClassRegistry->Register("ball", "Data\\Objects\\ball", &MakeBall);
}

size_t FrameworkTest::LogCount(const std::string& line) const {
  size_t n = 0;
  for (uint32_t i = 0; i < gLog->LineCount(); ++i) n += gLog->Line(i) == line ? 1 : 0;
  return n;
}

bool FrameworkTest::LogHas(const std::string& line) const { return LogCount(line) > 0; }

std::string AnimBytes(const std::vector<uint32_t>& starts, uint32_t frames) {
  const std::vector<uint8_t> bytes = EncodeAnimFile(starts, {}, frames);
  return std::string(bytes.begin(), bytes.end());
}

std::string Bytes(const MemoryStream& stream) {
  return std::string(reinterpret_cast<const char*>(stream.Data()), stream.Size());
}

void FrameworkTest::WriteSkin(const std::string& folder, const std::vector<uint32_t>& starts,
                              uint32_t frames) {
  folder_->Write(folder + "\\anim", AnimBytes(starts, frames));
}
