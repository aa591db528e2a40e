// Skins, the skin cache and animations: loading "anim" and "config", stepping and drawing frames.
#include "GameSkin.h"

#include <cstdio>
#include <tuple>

#include "EngineGameres.h"
#include "EngineLog.h"
#include "EnginePaths.h"
#include "EngineStream.h"
#include "EngineUtils.h"
#include "GameUiServices.h"
#include "GameRecordIo.h"
#include "SettingsFile.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Game\\GameSkin";

SkinManager* gSkinManager = nullptr;

namespace {

// Frame 7 of a skin is its path followed by "\00007.rgb"; numbers above 99999 simply take more
// digits.
std::string FrameFileName(const std::string& path, uint32_t i) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%05u", i);
  return path + "\\" + digits + ".rgb";
}

// Preloading needs only the request, so the surface is dropped here; GameAnim::SetFrame asks for
// it again by the same name.
void FetchSurface(const std::string& name) { UiServices().GetSurface(name); }

}  // namespace

Skin::Skin(bool preload_) : preload(preload_) {}
Skin::~Skin() = default;

// A path containing ".rgb" is a single picture; any other path is a folder whose "anim" file gives
// the sequences, labels and frame count. False may leave the skin partly filled, and GetSkin then
// discards it.
bool Skin::Load(const std::string& skinPath) {
  frames.clear();
  sequenceStarts.clear();
  labels.clear();

  SettingsFile config;
  config.SetSeparator("=");
  // The config is optional: without it the drawing settings keep their present values, while a
  // config that lacks a key gets the default given here.
  if (config.Load(FolderOfPath(skinPath) + "config")) {
    interval = config.GetInt("interval", 5);
    useAlpha = config.GetInt("use_alpha", 0) != 0;
    // Only the low eight bits count, so 256 becomes 0.
    alpha = static_cast<uint8_t>(config.GetInt("alpha", 255) & 0xFF);
    useKeyColor = config.GetInt("use_keycolor", 1) != 0;
  }
  path = skinPath;

  // The test is case-sensitive, but GetSkin has already lowered the path.
  if (skinPath.find(".rgb") != std::string::npos) {
    frames.push_back(skinPath);
    if (preload) FetchSurface(skinPath);
    sequenceStarts.push_back(0);
    return true;
  }

  const std::string animName = skinPath + "\\anim";
  ResBuffer buffer;
  if (!gResManager || !gResManager->Extract(animName, buffer) || !buffer.data || buffer.size == 0) {
    FreeResBuffer(buffer);
    LogAt(kLogSource, __LINE__, "Error opening anim-file: ", animName);
    return false;
  }
  MemoryStream stream(buffer.data, buffer.size);
  FreeResBuffer(buffer);
  if (!stream.IsOk()) {
    LogAt(kLogSource, __LINE__, "Error setting buf for stream.");
    return false;
  }
  // Counts are bounded by what the file can hold: a read past the end gives 0,
  // so a lying count ends at the first failed read.
  uint32_t count = 0;
  if (!ReadU32(stream, count)) count = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t start = 0;
    if (!ReadU32(stream, start)) break;
    sequenceStarts.push_back(start);
  }
  // There is at least one sequence after this, so the SetSequence(0) in GameAnim::Bind has a start
  // to use.
  if (sequenceStarts.empty()) sequenceStarts.push_back(0);
  uint32_t labelCount = 0;
  if (!ReadU32(stream, labelCount)) labelCount = 0;
  for (uint32_t i = 0; i < labelCount; ++i) {
    uint32_t number = 0;
    std::string text;
    if (!ReadU32(stream, number)) break;
    ReadString(stream, text);
    // A label cut off by the end of the file is dropped, while those read before it stay.
    if (!stream.IsOk()) break;
    labels[number] = text;
  }
  uint32_t frameCount = 0;
  if (!ReadU32(stream, frameCount)) frameCount = 0;
  // Frame names are generated rather than read, so the end of the stream cannot limit this count
  // as it does the two above. The cap has to come before the reserve.
  if (frameCount > kMaxFrames) {
    LogAt(kLogSource, __LINE__, "Too many frames in anim-file: ", animName);
    return false;
  }
  frames.reserve(frameCount);
  for (uint32_t i = 0; i < frameCount; ++i) {
    frames.push_back(FrameFileName(skinPath, i));
    if (preload) FetchSurface(frames.back());
  }
  return true;
}

// Writes the layout that Skin::Load reads, so the two must change together. Two starts, no labels
// and a frame count take 4 + 8 + 4 + 4 = 20 bytes.
std::vector<uint8_t> EncodeAnimFile(const std::vector<uint32_t>& sequenceStarts,
                                    const std::map<uint32_t, std::string>& labels, uint32_t frameCount) {
  MemoryStream stream;
  WriteU32(stream, static_cast<uint32_t>(sequenceStarts.size()));
  for (uint32_t start : sequenceStarts) WriteU32(stream, start);
  WriteU32(stream, static_cast<uint32_t>(labels.size()));
  for (const auto& [number, text] : labels) {
    WriteU32(stream, number);
    WriteString(stream, text);
  }
  WriteU32(stream, frameCount);
  return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.Size());
}

SkinManager::SkinManager(bool preload_) : preload(preload_) {
  LogAt(kLogSource, __LINE__, "Skin manager initialized.");
}

// GetSkin hands out raw pointers into this cache, and they become invalid here.
SkinManager::~SkinManager() {
  LogAt(kLogSource, __LINE__, "Skin manager finalization..");
  skins_.clear();
  LogAt(kLogSource, __LINE__, "Skin manager finalization done.");
}

// Paths that differ only in case share one skin, which the manager keeps owning. A failed load is
// not cached, so the next request for that path tries again.
Skin* SkinManager::GetSkin(const std::string& givenPath) {
  if (givenPath.empty()) return nullptr;
  std::string path = givenPath;
  ToLower(path);
  auto it = skins_.find(path);
  if (it != skins_.end()) return it->second.get();
  auto skin = std::make_unique<Skin>(preload);
  if (!skin->Load(path)) {
    LogAt(kLogSource, __LINE__, "Failed to load skin from path: ", path);
    return nullptr;
  }
  return skins_.emplace(path, std::move(skin)).first->second.get();
}

// The old state is cleared first, so an unknown path leaves an animation without a skin, which
// neither advances nor draws.
void GameAnim::Bind(const std::string& path) {
  skin = gSkinManager ? gSkinManager->GetSkin(path) : nullptr;
  surface = nullptr;
  frameWidth = frameHeight = 0;
  sequence = firstFrame = lastFrame = frame = 0;
  if (!skin) return;
  interval = static_cast<uint32_t>(skin->interval);
  useAlpha = skin->useAlpha;
  alpha = skin->alpha;
  useKeyColor = skin->useKeyColor;
  SetSequence(0);
}

// A sequence ends just before the next one starts, and the last one ends with the last frame.
// Starts 0 and 4 with ten frames give the ranges 0 to 3 and 4 to 9. A number out of range changes
// nothing.
void GameAnim::SetSequence(uint32_t n) {
  if (!skin || n >= skin->SequenceCount()) return;
  sequence = n;
  firstFrame = skin->sequenceStarts[n];
  if (n + 1 < skin->SequenceCount())
    lastFrame = skin->sequenceStarts[n + 1] - 1;
  else
    lastFrame = skin->FrameCount() - 1;
  // Starts that do not ascend, or a skin without frames, would make the range
  // run backwards; it then holds the first frame alone.
  if (skin->FrameCount() == 0 || lastFrame < firstFrame) lastFrame = firstFrame;
  SetFrame(firstFrame);
}

void GameAnim::SetFrame(uint32_t n) {
  frame = n;
  surface = nullptr;
  frameWidth = frameHeight = 0;
  // The generation is noted even when no surface is found, so GetSurface does not ask again until
  // the generation changes.
  generation = UiServices().SurfaceGeneration();
  if (!skin || n >= skin->FrameCount()) return;
  surface = UiServices().GetSurface(skin->frames[n]);
  if (surface) {
    const UiSize size = UiServices().SurfaceSize(surface);
    frameWidth = size.width;
    frameHeight = size.height;
  }
}

// Returns true only when the frame changed. A frame lasts interval + 1 calls: with interval 5,
// five calls count up and the sixth moves on.
bool GameAnim::Advance() {
  if (!skin) return false;
  uint32_t next = frame;
  if (tickCounter < interval) {
    ++tickCounter;
  } else if (tickCounter == interval) {
    tickCounter = 0;
    next = frame + 1;
  } else {
    // The counter can exceed the interval after Bind switches to a skin with a shorter one,
    // because Bind does not reset it. It restarts without a step.
    tickCounter = 0;
  }
  if (next > lastFrame) next = firstFrame;
  // A sequence of one frame wraps onto itself and stops here, without fetching its surface again.
  if (next == frame) return false;
  SetFrame(next);
  return true;
}

// The point is the centre of the frame: x = 100 with a width of 48 puts the left edge at 76.
void GameAnim::Draw(int32_t x, int32_t y) {
  if (!skin || frame >= skin->FrameCount()) return;
  UiServices().DrawSprite(x - frameWidth / 2, y - frameHeight / 2, skin->frames[frame], useKeyColor,
                    useAlpha, alpha);
}

EngineSurface* GameAnim::GetSurface() {
  // A surface fetched under an earlier generation is not handed out; setting the same frame again
  // fetches it anew by name.
  if (generation != UiServices().SurfaceGeneration()) SetFrame(frame);
  return surface;
}

std::string GameAnim::GetFrameName() const {
  if (!skin || frame >= skin->FrameCount()) return std::string();
  return skin->frames[frame];
}

uint32_t GameAnim::GetFrameCount() const { return skin ? skin->FrameCount() : 0; }
uint32_t GameAnim::GetSequenceCount() const { return skin ? skin->SequenceCount() : 0; }
bool GameAnim::HasSequence(uint32_t n) const { return n < GetSequenceCount(); }

// Neither the skin nor the tick counter is stored, so whoever loads this must bind the skin first.
void GameAnim::Save(EngineStream& stream) const {
  stream.Write(&sequence, 4);
  stream.Write(&frame, 4);
}

bool GameAnim::Load(EngineStream& stream) {
  uint32_t seq = 0, fr = 0;
  bool ok = ReadU32(stream, seq);
  ok = ReadU32(stream, fr) && ok;
  // Numbers the bound skin does not have fall back to 0, for example when it now has fewer frames
  // than at the time of saving. Without a skin both become 0.
  if (seq >= GetSequenceCount()) seq = 0;
  if (fr >= GetFrameCount()) fr = 0;
  sequence = seq;
  SetFrame(fr);
  return ok;
}
