// A stand-in for the in-game screen that records every call the map objects make.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "EngineRgb.h"
#include "GameMap.h"
#include "GameMapObject.h"
#include "GameSkin.h"
#include "LiveObject.h"
#include "PlayContext.h"
#include "Ship.h"
#include "TestSupport.h"

namespace objtest {

// Each call is recorded as one line ("AddScore 50", "ShowCaption msg86 1/3",
// "ExecCommand objcreate rocket 120 40"). Queries answer from the public fields.
// With a map set, "objcreate <class> <x> <y>" really creates the object through
// the class registry, as the screen's console would.
class RecordingPlayContext : public PlayContext {
 public:
  RecordingPlayContext() { previous_ = InstallPlayContext(this); }
  ~RecordingPlayContext() override { InstallPlayContext(previous_); }
  RecordingPlayContext(const RecordingPlayContext&) = delete;
  RecordingPlayContext& operator=(const RecordingPlayContext&) = delete;

  void ShowCaption(const std::string& text) override { Record("ShowCaption " + text); }
  void ShowPopupText(const std::string& text) override { Record("ShowPopupText " + text); }
  void AddScore(int32_t points) override {
    score += points;
    Record("AddScore " + std::to_string(points));
  }
  void AddBlockScore(Ball* ball, Block* block) override {
    ++blockScores;
    Record("AddBlockScore");
  }
  bool LoseLife() override {
    Record("LoseLife");
    return loseLifeEndsGame;
  }
  void SetModifier(int32_t n) override {
    if (n >= 0 && n < 10) modifiers[n] = true;
    Record("SetModifier " + std::to_string(n));
  }
  void ClearModifier(int32_t n) override {
    if (n >= 0 && n < 10) modifiers[n] = false;
    Record("ClearModifier " + std::to_string(n));
  }
  bool HasModifier(int32_t n) override { return n >= 0 && n < 10 && modifiers[n]; }
  // Counted, not recorded: they come every step.
  void CountBlock(Block* block) override { ++blocksCounted; }
  void RegisterBall(Ball* ball) override { registeredBalls.push_back(ball); }
  void UpdateMaxLabel(int32_t steps) override {
    if (steps > maxSteps) maxSteps = steps;
  }
  void ExecCommand(const std::string& line) override {
    Record("ExecCommand " + line);
    RunObjCreate(line);
  }
  Ship* GetShip() override { return ship.Get(); }
  double DefaultBallSpeed() override { return defaultSpeed; }
  int32_t State() override { return state; }
  bool ShipMayFollowCursor() override { return shipFollows; }
  bool SpyBlink() override { return spyBlink; }
  void NewBallOnShip() override { Record("NewBallOnShip"); }
  void SplitBalls() override { Record("SplitBalls"); }
  void ResetBalls() override { Record("ResetBalls"); }
  void SpeedUpBalls() override { Record("SpeedUpBalls"); }
  void SlowBalls() override { Record("SlowBalls"); }
  void SetFireBalls() override { Record("SetFireBalls"); }
  void SetMultiBalls() override { Record("SetMultiBalls"); }
  void SetHeavyBalls() override { Record("SetHeavyBalls"); }
  void AddRandomBlocks(int32_t n) override { Record("AddRandomBlocks " + std::to_string(n)); }
  void StartLevelEndCountdown() override { Record("StartLevelEndCountdown"); }
  void BuildProtectionRow() override { Record("BuildProtectionRow"); }
  void StartSpy() override { Record("StartSpy"); }
  void MoveBlocks() override { Record("MoveBlocks"); }
  void RevealShadowBlocks(int32_t keyId) override { Record("RevealShadowBlocks " + std::to_string(keyId)); }

  // The recorded lines that start with PREFIX, in order.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : calls)
      if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    return found;
  }
  bool Called(const std::string& call) const {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }
  // Forgets the calls and the per-step counts (not the settings).
  void Clear() {
    calls.clear();
    registeredBalls.clear();
    blocksCounted = 0;
    maxSteps = 0;
    blockScores = 0;
    created.clear();
  }

  // Settings the objects read. The ship is held as the screen must hold it: by a
  // handle that tells when it was deleted.
  LiveHandle<Ship> ship;
  double defaultSpeed = 8.0;
  int32_t state = 2;
  bool shipFollows = true;
  bool spyBlink = false;
  bool loseLifeEndsGame = false;
  std::array<bool, 10> modifiers{};
  // Where "objcreate" creates its objects; null records only.
  GameMap* map = nullptr;

  // What was recorded.
  std::vector<std::string> calls;
  std::vector<Ball*> registeredBalls;
  std::vector<GameMapObject*> created;
  int32_t blocksCounted = 0;
  int32_t maxSteps = 0;
  int32_t blockScores = 0;
  int32_t score = 0;

 private:
  void Record(const std::string& call) { calls.push_back(call); }
  void RunObjCreate(const std::string& line) {
    std::istringstream in(line);
    std::string verb, className;
    int32_t x = 0, y = 0;
    if (!(in >> verb >> className >> x >> y) || verb != "objcreate" || !map || !gClassRegistry) return;
    GameMapObject* object = gClassRegistry->Create(map, className);
    if (!object) return;
    map->AddObject(object);
    object->SetPosition(x, y);
    created.push_back(object);
  }

  PlayContext* previous_ = nullptr;
};

// Synthetic pictures and skins for the fixtures, written into a program folder.
// Pixels are 0xRRGGBB; the key colour (magenta) stands in the top-left corner of
// every picture so that it is taken as the key, as in the game's own data.
constexpr uint32_t kKeyColour = 0xFF00FF;
using PixelPainter = std::function<uint32_t(int32_t x, int32_t y)>;

class ImageBuilder {
 public:
  explicit ImageBuilder(const testsupport::TempProgramFolder& folder) : folder_(folder) {}

  // An image painted pixel by pixel; the corner is forced to the key colour.
  void Image(const std::string& name, int32_t w, int32_t h, const PixelPainter& paint) const {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = paint(x, y);
    if (!pixels.empty()) pixels[0] = kKeyColour;
    const std::vector<uint8_t> bytes = EncodeRgbFile(pixels.data(), w, h);
    folder_.Write(name, std::string(bytes.begin(), bytes.end()));
  }
  // A solid rectangle of COLOUR (opaque but for the corner).
  void Solid(const std::string& name, int32_t w, int32_t h, uint32_t colour) const {
    Image(name, w, h, [colour](int32_t, int32_t) { return colour; });
  }
  // A disc of COLOUR centred in a W x H picture, the rest keyed.
  void Disc(const std::string& name, int32_t w, int32_t h, uint32_t colour) const {
    Image(name, w, h, [=](int32_t x, int32_t y) {
      const double dx = x + 0.5 - w / 2.0, dy = y + 0.5 - h / 2.0;
      const double rx = w / 2.0, ry = h / 2.0;
      return dx * dx / (rx * rx) + dy * dy / (ry * ry) <= 1.0 ? colour : kKeyColour;
    });
  }

  // A skin folder: its "anim" with the sequence starts and frame count, and one
  // picture per frame made by FRAME (frame number to the file's painter).
  void Skin(const std::string& folder, const std::vector<uint32_t>& starts, uint32_t frames, int32_t w,
            int32_t h, const std::function<PixelPainter(uint32_t frame)>& frame) const {
    const std::vector<uint8_t> anim = EncodeAnimFile(starts, {}, frames);
    folder_.Write(folder + "\\anim", std::string(anim.begin(), anim.end()));
    for (uint32_t i = 0; i < frames; ++i) Image(folder + "\\" + FrameName(i), w, h, frame(i));
  }
  // A skin whose frames are all solid COLOUR.
  void SolidSkin(const std::string& folder, const std::vector<uint32_t>& starts, uint32_t frames, int32_t w,
                 int32_t h, uint32_t colour) const {
    Skin(folder, starts, frames, w, h, [colour](uint32_t) {
      return PixelPainter([colour](int32_t, int32_t) { return colour; });
    });
  }
  // A skin whose frames are discs of COLOUR.
  void DiscSkin(const std::string& folder, uint32_t frames, int32_t w, int32_t h, uint32_t colour) const {
    const std::vector<uint8_t> anim = EncodeAnimFile({}, {}, frames);
    folder_.Write(folder + "\\anim", std::string(anim.begin(), anim.end()));
    for (uint32_t i = 0; i < frames; ++i) Disc(folder + "\\" + FrameName(i), w, h, colour);
  }
  // A plain text file (class lists, definition files), lines ended in CR LF.
  void Text(const std::string& name, const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    folder_.Write(name, bytes);
  }

  static std::string FrameName(uint32_t i) {
    std::string digits = std::to_string(i);
    return std::string(5 - std::min<size_t>(5, digits.size()), '0') + digits + ".rgb";
  }

 private:
  const testsupport::TempProgramFolder& folder_;
};

}  // namespace objtest
