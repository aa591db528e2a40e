// A recording stand-in for the engine behind the widgets: fixed-width text, scripted mouse and keys.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GameAreaManager.h"
#include "GameUiServices.h"
#include "platform/clock.h"

namespace uitest {

struct Drawn {
  std::string what;  // an image file, "text:" + the text, or "box:" + the box's name
  int x = 0;
  int y = 0;
  // Text drawn centred: the rectangle it was centred in (x and y are its top left).
  // The centring itself is the display's, tested with the real one.
  bool centred = false;
  UiRect centredIn{};
};

struct DisplaySetup {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
  bool windowed = false;
  bool useD3d = false;
};

struct PlayedSound {
  std::string file;
  bool music = false;
  bool loop = false;
};

// An image the fake's surface cache knows: its size, and whether every pixel is opaque.
struct FakeImage {
  UiSize size;
  bool opaque = true;
};

// Text is 8 pixels per character and 16 high; the clock is the virtual one; the display
// is 800 x 600, windowed. Every call above the engine is recorded in plain members.
class FakeUiServices : public GameUiServices {
 public:
  uint32_t Now() override { return platform::TickCount(); }
  void LatchClock() override { ++latches; }
  void DrawSprite(int32_t x, int32_t y, const std::string& file, bool, bool, int32_t) override {
    drawn.push_back({file, x, y, false, {}});
  }
  void DrawText(int32_t, int32_t x, int32_t y, const std::string& text, bool, int32_t) override {
    drawn.push_back({"text:" + text, x, y, false, {}});
  }
  void DrawTextCentred(int32_t, const UiRect& r, const std::string& text, bool, int32_t) override {
    drawn.push_back({"text:" + text, r.left, r.top, true, r});
  }
  UiSize TextExtent(int32_t, const std::string& text) override {
    return {static_cast<int32_t>(text.size()) * 8, text.empty() ? 0 : 16};
  }
  bool DrawFilledBox(const std::string& name, int32_t left, int32_t top, int32_t width, int32_t height,
                     uint32_t pixel, uint8_t alpha, bool) override {
    drawn.push_back({"box:" + name, left, top, false, {}});
    boxes.push_back({left, top, left + width, top + height});
    return width > 0 && height > 0;
  }
  void LockBackBuffer() override { ++backBufferLocks; }
  void UnlockBackBuffer() override { --backBufferLocks; }

  bool MayPaint() override { return mayPaint; }
  void SetPaintEnabled(bool enabled) override { mayPaint = enabled; }
  void EraseFrame() override { ++erased; }
  void FlipFrame() override { ++flipped; }
  int32_t FrameRate() override { return frameRate; }
  bool Screenshot() override { ++screenshots; return true; }

  int32_t DisplayWidth() override { return width; }
  int32_t DisplayHeight() override { return height; }
  bool DisplayUsesD3D() override { return false; }
  bool DisplayWindowed() override { return windowed; }
  bool SetupDisplay(int32_t w, int32_t h, int32_t bpp, bool win, bool d3d) override {
    setups.push_back({w, h, bpp, win, d3d});
    width = w;
    height = h;
    windowed = win;
    return setupSucceeds;
  }

  void SetCursor(const std::string& file, bool) override { cursorFile = file; ++cursorSets; }
  void SetCursorHint(const std::string& hint) override { cursorHint = hint; }
  UiPoint MousePoint() override { return mouse; }
  void StoreMousePoint(int32_t x, int32_t y) override { mouse = {x, y}; }
  void WarpPointer(int32_t x, int32_t y) override { warps.push_back({x, y}); mouse = {x, y}; }
  // The drawn cursor follows the mouse until a test or the code under test places it.
  UiPoint CursorPos() override { return cursorPlaced ? cursor : mouse; }
  void SetCursorPos(int32_t x, int32_t y) override { cursor = {x, y}; cursorPlaced = true; }
  UiSize CursorSize() override { return cursorSize; }
  bool CursorVisible() override { return cursorVisible; }
  void SetCursorVisible(bool v) override { cursorVisible = v; }

  void PreloadImage(const std::string& file) override { preloaded.push_back(file); }
  // A surface is a token for an entry of IMAGES, never dereferenced above the engine.
  EngineSurface* GetSurface(const std::string& file) override {
    auto it = images.find(file);
    return it == images.end() ? nullptr : reinterpret_cast<EngineSurface*>(&it->second);
  }
  uint32_t SurfaceGeneration() override { return surfaceGeneration; }
  size_t SurfaceCount() override { return images.size(); }
  void ReleaseSurfacesQuietly() override { ++surfaceReleases; ++surfaceGeneration; }
  UiSize SurfaceSize(EngineSurface* s) override { return s ? reinterpret_cast<FakeImage*>(s)->size : UiSize{}; }
  bool SurfaceOpaqueAt(EngineSurface* s, int32_t x, int32_t y) override {
    if (!s) return false;
    const FakeImage& image = *reinterpret_cast<FakeImage*>(s);
    return image.opaque && x >= 0 && y >= 0 && x < image.size.width && y < image.size.height;
  }

  void PlaySound(const std::string& file) override { PlaySoundAs(file, false, false); }
  void PlaySoundAs(const std::string& file, bool music, bool loop) override {
    sounds.push_back(file);
    played.push_back({file, music, loop});
  }
  void StopAllSounds() override { ++soundStops; }
  void SetSoundVolume(uint32_t v) override { soundVolume = v; }
  void SetMusicVolume(uint32_t v) override { musicVolume = v; }
  void UpdateSound() override { ++soundUpdates; }
  void MuteSound() override { muted = true; }
  void UnmuteSound() override { muted = false; }
  void MusicPlayFile(const std::string& path) override { music.push_back("play:" + path); }
  void MusicPlayList() override { music.push_back("list"); }
  void MusicClearPlaylist() override { music.push_back("clear"); }
  void MusicAddFile(const std::string& path) override { music.push_back("add:" + path); }
  int32_t MusicVolume() override { return musicRawVolume; }
  void MusicSetVolume(int32_t raw) override { musicRawVolume = raw; }
  int32_t MusicBalance() override { return musicBalance; }
  void MusicSetBalance(int32_t raw) override { musicBalance = raw; }

  bool ShiftDown() override { return shift; }
  bool KeyDown(int32_t key) override { return keysDown.count(key) != 0; }

  std::string Message(int32_t n) override { return "msg" + std::to_string(n); }
  bool AskYesNo(uint32_t, const std::string& text, const std::string&) override {
    questions.push_back(text);
    return answerYes;
  }
  size_t LogLineCount() override { return log.size(); }
  std::string LogLine(size_t i) override { return log[i]; }
  void ClearLogLines() override { log.clear(); }
  void Log(const char*, int, const std::string& text) override { logged.push_back(text); }

  std::vector<Drawn> drawn;
  std::vector<UiRect> boxes;
  std::vector<std::string> sounds;  // every sound played, effects and music alike
  std::vector<PlayedSound> played;
  std::vector<std::string> music;   // the music player's calls, in order
  std::vector<std::string> preloaded;
  std::vector<std::string> log;
  std::vector<std::string> logged;
  std::vector<std::string> questions;
  std::vector<UiPoint> warps;
  std::vector<DisplaySetup> setups;
  std::map<std::string, FakeImage> images;
  std::set<int32_t> keysDown;
  std::string cursorFile;
  std::string cursorHint;
  int cursorSets = 0;
  UiPoint mouse{-1000, -1000};  // off every widget unless a test moves it
  UiPoint cursor;
  bool cursorPlaced = false;
  UiSize cursorSize{16, 16};
  bool cursorVisible = true;
  bool shift = false;
  bool mayPaint = true;
  bool windowed = true;
  bool answerYes = false;
  bool setupSucceeds = true;
  bool muted = false;
  int32_t width = 800;
  int32_t height = 600;
  int32_t frameRate = 0;
  int32_t musicRawVolume = 0;
  int32_t musicBalance = 0;
  uint32_t soundVolume = 0;
  uint32_t musicVolume = 0;
  uint32_t surfaceGeneration = 1;
  int latches = 0;
  int erased = 0;
  int flipped = 0;
  int screenshots = 0;
  int backBufferLocks = 0;
  int soundStops = 0;
  int surfaceReleases = 0;
  int soundUpdates = 0;
};

// Every UI test gets fresh services, a fresh manager and the virtual clock at 10000.
class UiFixture {
 public:
  UiFixture() {
    platform::UseVirtualClock(true);
    platform::SetVirtualClock(10000);
    InstallUiServices(&ui);
    gAreaManager = new GameAreaManager();
  }
  ~UiFixture() {
    delete gAreaManager;
    gAreaManager = nullptr;
    InstallUiServices(nullptr);
  }
  FakeUiServices ui;
};

// Registers a widget of kind T with a rectangle, shown.
template <typename T, typename... Args>
T* Make(int l, int t, int r, int b, Args&&... args) {
  T* area = new T(std::forward<Args>(args)...);
  area->SetRect(l, t, r, b);
  gAreaManager->Register(area);
  area->Show();
  return area;
}

}  // namespace uitest
