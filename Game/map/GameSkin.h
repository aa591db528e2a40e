// Skins (frame lists in sequences with drawing settings), the skin cache, and animations.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class EngineStream;
class EngineSurface;

// The look of something animated: frame images grouped into sequences.
class Skin {
 public:
  explicit Skin(bool preload);
  ~Skin();
  bool Load(const std::string& path);

  uint32_t FrameCount() const { return static_cast<uint32_t>(frames.size()); }
  uint32_t SequenceCount() const { return static_cast<uint32_t>(sequenceStarts.size()); }

  // "anim" files that claim more frames than this are refused: each frame is a
  // file probe and, with preload, a decode.
  static constexpr uint32_t kMaxFrames = 100000;

  std::string path;
  bool preload;
  std::vector<std::string> frames;
  std::vector<uint32_t> sequenceStarts;
  std::map<uint32_t, std::string> labels;
  int32_t interval = 5;
  bool useAlpha = false;
  uint8_t alpha = 255;
  bool useKeyColor = true;
};

// Loads each skin once, by lower-cased path, and keeps it until shutdown.
class SkinManager {
 public:
  explicit SkinManager(bool preload);
  ~SkinManager();
  SkinManager(const SkinManager&) = delete;
  SkinManager& operator=(const SkinManager&) = delete;

  Skin* GetSkin(const std::string& path);
  size_t Count() const { return skins_.size(); }

  bool preload;

 private:
  std::map<std::string, std::unique_ptr<Skin>> skins_;
};

// Singleton: made by the module's start-up after the area manager, deleted at shutdown; main thread only.
extern SkinManager* gSkinManager;

// The bytes of an "anim" file, for the data tools: the sequence starts, the
// numbered labels and the frame count, as Skin::Load reads them.
std::vector<uint8_t> EncodeAnimFile(const std::vector<uint32_t>& sequenceStarts,
                                    const std::map<uint32_t, std::string>& labels, uint32_t frameCount);

// One owner's playback of a skin: the current sequence and frame, stepped every
// interval + 1 ticks, drawn centred on a point.
class GameAnim {
 public:
  GameAnim() = default;

  void Bind(const std::string& path);
  void SetSequence(uint32_t n);
  void SetFrame(uint32_t n);
  bool Advance();
  void Draw(int32_t x, int32_t y);
  EngineSurface* GetSurface();
  std::string GetFrameName() const;
  uint32_t GetFrameCount() const;
  uint32_t GetSequenceCount() const;
  bool HasSequence(uint32_t n) const;
  void Save(EngineStream& stream) const;
  // False when the stream ended before the two fields.
  bool Load(EngineStream& stream);

  Skin* skin = nullptr;
  uint32_t sequence = 0;
  uint32_t firstFrame = 0;
  uint32_t lastFrame = 0;
  uint32_t frame = 0;
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  EngineSurface* surface = nullptr;
  uint32_t generation = 0;
  uint32_t tickCounter = 0;
  uint32_t interval = 5;
  bool useAlpha = false;
  uint8_t alpha = 255;
  bool useKeyColor = true;
};
