// The engine behind the widgets' seam: the framework's display door, the frame clock, the log.
#include "GameUiServices.h"

#include "EngineFrameClock.h"
#include "EngineLog.h"
#include "GameDisplay.h"
#include "platform/keys.h"

#include "ModuleServices.h"

namespace {

GameUiServices gEngineServices;
// Null means that gEngineServices answers. The pointer is borrowed and not deleted here, so an
// installed object must outlive its use.
GameUiServices* gInstalled = nullptr;

}  // namespace

GameUiServices& UiServices() { return gInstalled ? *gInstalled : gEngineServices; }
// Passing null goes back to the engine's own services. References taken from UiServices earlier
// still point at the previous object.
void InstallUiServices(GameUiServices* services) { gInstalled = services; }

uint32_t GameUiServices::Now() { return FrameClock(); }

void GameUiServices::DrawSprite(int32_t x, int32_t y, const std::string& file, bool useKey, bool useAlpha,
                                int32_t alpha) {
  DisplayDrawSprite(x, y, file, useKey, useAlpha, alpha);
}

void GameUiServices::DrawText(int32_t font, int32_t x, int32_t y, const std::string& text, bool useAlpha,
                              int32_t alpha) {
  DisplayDrawText(font, x, y, text, useAlpha, alpha);
}

// Each half is truncated on its own, so a text wider than the rectangle starts left of it.
void GameUiServices::DrawTextCentred(int32_t font, const UiRect& r, const std::string& text, bool useAlpha,
                                     int32_t alpha) {
  // Measures with the same font that DrawText gets, or the centring would be off.
  const UiSize e = TextExtent(font, text);
  // A rectangle from 100 to 200 and a text 61 wide give 100 + (50 - 30) = 120.
  const int32_t x = r.left + ((r.right - r.left) / 2 - e.width / 2);
  const int32_t y = r.top + ((r.bottom - r.top) / 2 - e.height / 2);
  DrawText(font, x, y, text, useAlpha, alpha);
}

UiSize GameUiServices::TextExtent(int32_t font, const std::string& text) {
  const auto [w, h] = DisplayTextExtent(font, text);
  return {w, h};
}

void GameUiServices::SetCursor(const std::string& file, bool centred) { DisplaySetCursor(file, centred); }
void GameUiServices::SetCursorHint(const std::string&) {}

UiPoint GameUiServices::MousePoint() {
  const auto [x, y] = DisplayMousePoint();
  return {x, y};
}

UiPoint GameUiServices::CursorPos() { return MousePoint(); }

UiSize GameUiServices::CursorSize() {
  const auto [w, h] = DisplayCursorSize();
  return {w, h};
}

bool GameUiServices::CursorVisible() { return DisplayCursorShown(); }
void GameUiServices::SetCursorVisible(bool) {}
// The leading :: picks the global function; without it the method would call itself without end.
int32_t GameUiServices::DisplayWidth() { return ::DisplayWidth(); }
int32_t GameUiServices::DisplayHeight() { return ::DisplayHeight(); }

void GameUiServices::PlaySound(const std::string&) {}
// The returned pointer is dropped, as only the lookup matters here.
void GameUiServices::PreloadImage(const std::string& file) { DisplayGetSurface(file); }
// A held key sets the top bit, which makes the result negative; the lower bits alone don't count
// as down.
bool GameUiServices::ShiftDown() { return platform::GetAsyncKeyState(platform::key::Shift) < 0; }

// Without a log the count is zero, so a loop over the lines doesn't run.
size_t GameUiServices::LogLineCount() { return gLog ? gLog->LineCount() : 0; }
std::string GameUiServices::LogLine(size_t i) { return gLog ? gLog->Line(static_cast<uint32_t>(i)) : std::string(); }

std::string GameUiServices::Message(int32_t number) { return MessageText(number); }

void GameUiServices::Log(const char* source, int line, const std::string& text) { LogAt(source, line, text); }
