// A recording stand-in for the engine behind the widgets: fixed-width text, scripted mouse and keys.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameAreaManager.h"
#include "GameUiServices.h"
#include "platform/clock.h"

namespace uitest {

struct Drawn {
  std::string what;  // an image file, or "text:" + the text
  int x = 0;
  int y = 0;
};

// Text is 8 pixels per character and 16 high; the clock is the virtual one.
class FakeUiServices : public GameUiServices {
 public:
  uint32_t Now() override { return platform::TickCount(); }
  void DrawSprite(int32_t x, int32_t y, const std::string& file, bool, bool, int32_t) override {
    drawn.push_back({file, x, y});
  }
  void DrawText(int32_t, int32_t x, int32_t y, const std::string& text, bool, int32_t) override {
    drawn.push_back({"text:" + text, x, y});
  }
  void DrawTextCentred(int32_t font, const UiRect& r, const std::string& text, bool a, int32_t al) override {
    const UiSize e = TextExtent(font, text);
    DrawText(font, r.left + ((r.right - r.left) / 2 - e.width / 2), r.top + ((r.bottom - r.top) / 2 - e.height / 2),
             text, a, al);
  }
  UiSize TextExtent(int32_t, const std::string& text) override {
    return {static_cast<int32_t>(text.size()) * 8, text.empty() ? 0 : 16};
  }
  void SetCursor(const std::string& file, bool) override { cursorFile = file; ++cursorSets; }
  UiPoint MousePoint() override { return mouse; }
  UiPoint CursorPos() override { return mouse; }
  UiSize CursorSize() override { return cursorSize; }
  bool CursorVisible() override { return cursorVisible; }
  void SetCursorVisible(bool v) override { cursorVisible = v; }
  void PlaySound(const std::string& file) override { sounds.push_back(file); }
  void PreloadImage(const std::string& file) override { preloaded.push_back(file); }
  bool ShiftDown() override { return shift; }
  size_t LogLineCount() override { return log.size(); }
  std::string LogLine(size_t i) override { return log[i]; }
  std::string Message(int32_t n) override { return "msg" + std::to_string(n); }
  void Log(const char*, int, const std::string& text) override { logged.push_back(text); }

  std::vector<Drawn> drawn;
  std::vector<std::string> sounds;
  std::vector<std::string> preloaded;
  std::vector<std::string> log;
  std::vector<std::string> logged;
  std::string cursorFile;
  int cursorSets = 0;
  UiPoint mouse{-1000, -1000};  // off every widget unless a test moves it
  UiSize cursorSize{16, 16};
  bool cursorVisible = true;
  bool shift = false;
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
