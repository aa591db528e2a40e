// The engine behind the widgets' seam: the display, the sound, the surfaces, the frame clock, the log.
#include "GameUiServices.h"

#include "EngineDSound.h"
#include "EngineDdraw.h"
#include "EngineFrameClock.h"
#include "EngineLog.h"
#include "ModuleServices.h"
#include "SurfaceManager.h"
#include "platform/keys.h"

namespace {

GameUiServices gEngineServices;
GameUiServices* gInstalled = nullptr;

}  // namespace

GameUiServices& UiServices() { return gInstalled ? *gInstalled : gEngineServices; }
void InstallUiServices(GameUiServices* services) { gInstalled = services; }

uint32_t GameUiServices::Now() { return FrameClock(); }

void GameUiServices::DrawSprite(int32_t x, int32_t y, const std::string& file, bool useKey, bool useAlpha,
                                int32_t alpha) {
  if (gDdraw) gDdraw->DrawSprite(x, y, file, useKey, useAlpha, alpha);
}

void GameUiServices::DrawText(int32_t font, int32_t x, int32_t y, const std::string& text, bool useAlpha,
                              int32_t alpha) {
  if (gDdraw) gDdraw->DrawText(font, x, y, text, useAlpha, alpha);
}

void GameUiServices::DrawTextCentred(int32_t font, const UiRect& r, const std::string& text, bool useAlpha,
                                     int32_t alpha) {
  if (gDdraw) gDdraw->DrawTextCentred(font, RECT{r.left, r.top, r.right, r.bottom}, text, useAlpha, alpha);
}

UiSize GameUiServices::TextExtent(int32_t font, const std::string& text) {
  if (!gDdraw) return {};
  SIZE size{0, 0};
  gDdraw->TextExtent(font, text, size);
  return {size.cx, size.cy};
}

void GameUiServices::SetCursor(const std::string& file, bool centred) {
  if (gDdraw) gDdraw->SetCursor(file, centred);
}

void GameUiServices::SetCursorHint(const std::string& hint) {
  if (gDdraw) gDdraw->cursorHint = hint;
}

UiPoint GameUiServices::MousePoint() { return gDdraw ? UiPoint{gDdraw->mousePoint.x, gDdraw->mousePoint.y} : UiPoint{}; }
UiPoint GameUiServices::CursorPos() { return gDdraw ? UiPoint{gDdraw->cursorPos.x, gDdraw->cursorPos.y} : UiPoint{}; }
UiSize GameUiServices::CursorSize() { return gDdraw ? UiSize{gDdraw->cursorSize.cx, gDdraw->cursorSize.cy} : UiSize{}; }
bool GameUiServices::CursorVisible() { return gDdraw && gDdraw->cursorVisible; }

void GameUiServices::SetCursorVisible(bool visible) {
  if (gDdraw) gDdraw->cursorVisible = visible;
}

// The UI is laid out for the display's size; before there is a display, for 800 x 600.
int32_t GameUiServices::DisplayWidth() { return gDdraw && gDdraw->width > 0 ? gDdraw->width : 800; }
int32_t GameUiServices::DisplayHeight() { return gDdraw && gDdraw->height > 0 ? gDdraw->height : 600; }

void GameUiServices::PlaySound(const std::string& file) {
  if (gSound) gSound->PlaySound(file, false, false);
}

void GameUiServices::PreloadImage(const std::string& file) {
  if (gSurfaceManager) gSurfaceManager->GetSurface(file);
}

bool GameUiServices::ShiftDown() { return platform::GetAsyncKeyState(platform::key::Shift) < 0; }

size_t GameUiServices::LogLineCount() { return gLog ? gLog->LineCount() : 0; }
std::string GameUiServices::LogLine(size_t i) { return gLog ? gLog->Line(static_cast<uint32_t>(i)) : std::string(); }
std::string GameUiServices::Message(int32_t number) { return MessageText(number); }
void GameUiServices::Log(const char* source, int line, const std::string& text) { LogAt(source, line, text); }
