// The engine behind the one services seam: the display, the sound and music, the surfaces, the clock, the log.
#include "GameUiServices.h"

#include <memory>
#include <vector>

#include "EngineDSound.h"
#include "EngineDdraw.h"
#include "EngineFrameClock.h"
#include "EngineLog.h"
#include "EngineMp3.h"
#include "EngineRgb.h"
#include "EngineStrings.h"
#include "EngineSurface.h"
#include "SurfaceManager.h"
#include "platform/keys.h"
#include "platform/msgbox.h"

namespace {

// Carries the calls of the user interface to the engine's global objects for display, surfaces,
// sound, music, strings and log. Those pointers are tested where they are used, and a missing
// object turns a command into nothing and a query into a fixed answer. Callers reach this class
// through UiServices, which prefers an installed replacement over the built-in object. Little
// state is kept here: the replacement pointer and the stack of back buffer locks, whose lock and
// unlock calls must come in pairs.
GameUiServices gEngineServices;
// Null selects the built-in object. The pointer is borrowed and not deleted here, so an installed
// object must live until another one or null takes its place.
GameUiServices* gInstalled = nullptr;

// The back buffer locks the front effects hold, innermost last (main thread only).
std::vector<std::unique_ptr<SurfaceLockGuard>>& BackBufferLocks() {
  // The vector owns the guards, so removing an entry destroys its guard.
  static std::vector<std::unique_ptr<SurfaceLockGuard>> locks;
  return locks;
}

}  // namespace

GameUiServices& UiServices() { return gInstalled ? *gInstalled : gEngineServices; }
// A reference taken from UiServices before this call still names the former object.
void InstallUiServices(GameUiServices* services) { gInstalled = services; }

// --- The frame clock ---

uint32_t GameUiServices::Now() { return FrameClock(); }
void GameUiServices::LatchClock() { SampleFrameClock(); }

// --- Drawing ---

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
  if (gDdraw) gDdraw->DrawTextCentred(font, r, text, useAlpha, alpha);
}

UiSize GameUiServices::TextExtent(int32_t font, const std::string& text) {
  if (!gDdraw) return {};
  // Starts at zero, so the result is 0 by 0 if the call below leaves it untouched.
  SIZE size{0, 0};
  gDdraw->TextExtent(font, text, size);
  return {size.cx, size.cy};
}

bool GameUiServices::DrawFilledBox(const std::string& name, int32_t left, int32_t top, int32_t width,
                                   int32_t height, uint32_t pixel, uint8_t alpha, bool keep) {
  // Empty and negative sizes are turned away before an image of that size is made.
  if (!gDdraw || !gSurfaceManager || width <= 0 || height <= 0) return false;
  // A surface found under the name is drawn as it stands. Width, height and pixel count only when
  // it is made, so a kept name must stand for one size and one colour.
  EngineSurface* surface = gSurfaceManager->Find(name);
  if (!surface) {
    // Made from an image in the display's format of this moment.
    RgbImage image(gDdraw->Bpp(), gDdraw->Is565(), false, width, height);
    image.Fill(pixel);
    surface = gSurfaceManager->CreateFromImage(name, image);
  }
  if (!surface) return false;
  surface->DrawAlpha(left, top, false, alpha);
  // Without keep the surface goes even if an earlier call had left it cached, and the pointer must
  // not be used afterwards.
  if (!keep) gSurfaceManager->Remove(surface);
  return true;
}

void GameUiServices::LockBackBuffer() {
  // An empty entry keeps the pairs matched while there is no drawing buffer.
  BackBufferLocks().push_back(gDdraw && gDdraw->BackSurface()
                                  ? std::make_unique<SurfaceLockGuard>(gDdraw->BackSurface(), gAlphaSwitch)
                                  : nullptr);
}

void GameUiServices::UnlockBackBuffer() {
  // Entries leave in reverse order, innermost first, and an unlock with nothing held is ignored.
  if (!BackBufferLocks().empty()) BackBufferLocks().pop_back();
}

// --- The frame ---

// The loading clock clears the flag while its own thread draws.
bool GameUiServices::MayPaint() { return gDdraw && gDdraw->PaintEnabled(); }

void GameUiServices::SetPaintEnabled(bool enabled) {
  if (gDdraw) gDdraw->SetPaintEnabled(enabled);
}

void GameUiServices::EraseFrame() {
  if (gDdraw) gDdraw->EraseLocked(true);
}

void GameUiServices::FlipFrame() {
  if (gDdraw) gDdraw->FlipLocked();
}

int32_t GameUiServices::FrameRate() { return gDdraw ? gDdraw->FrameRate() : 0; }

bool GameUiServices::Screenshot() {
  return gDdraw && gDdraw->Screenshot(std::string(), RECT{0, 0, 0, 0}, -1, -1);
}

// --- The display ---

int32_t GameUiServices::DisplayWidth() { return gDdraw && gDdraw->Width() > 0 ? gDdraw->Width() : 800; }
// A height of zero or less is treated like a missing display, so layout code gets a positive
// number. Width and height fall back separately.
int32_t GameUiServices::DisplayHeight() { return gDdraw && gDdraw->Height() > 0 ? gDdraw->Height() : 600; }
bool GameUiServices::DisplayUsesD3D() { return gDdraw && gDdraw->D3d() != nullptr; }
// A missing display counts as windowed, whereas DisplayUsesD3D answers false in that case.
bool GameUiServices::DisplayWindowed() { return !gDdraw || gDdraw->Windowed(); }

bool GameUiServices::SetupDisplay(int32_t width, int32_t height, int32_t bitsPerPixel, bool windowed,
                                  bool useD3d) {
  if (!gDdraw) return false;
  // The depth is narrowed to one byte, so it must lie between 0 and 255; 16 and 32 pass unchanged.
  gDdraw->Setup(width, height, static_cast<uint8_t>(bitsPerPixel), windowed, useD3d);
  // Success is judged by the state the display is in after Setup, not by a result of Setup itself.
  return gDdraw->IsReady();
}

// --- The drawn cursor and the pointer ---

void GameUiServices::SetCursor(const std::string& file, bool centred) {
  if (gDdraw) gDdraw->SetCursor(file, centred);
}

void GameUiServices::SetCursorHint(const std::string& hint) {
  if (gDdraw) gDdraw->cursor.hint = hint;
}

UiPoint GameUiServices::MousePoint() { return gDdraw ? gDdraw->cursor.pointer : UiPoint{0, 0}; }

// Records the point only; WarpPointer is the one that goes through the display's SetCursorPos.
void GameUiServices::StoreMousePoint(int32_t x, int32_t y) {
  if (gDdraw) gDdraw->cursor.pointer = POINT{x, y};
}

void GameUiServices::WarpPointer(int32_t x, int32_t y) {
  if (gDdraw) gDdraw->SetCursorPos(POINT{x, y});
}

UiPoint GameUiServices::CursorPos() { return gDdraw ? gDdraw->cursor.position : UiPoint{0, 0}; }

// Despite the shared name this does not call the display's SetCursorPos. It stores where the drawn
// cursor goes, apart from the mouse point.
void GameUiServices::SetCursorPos(int32_t x, int32_t y) {
  if (gDdraw) gDdraw->cursor.position = POINT{x, y};
}

UiSize GameUiServices::CursorSize() { return gDdraw ? UiSize{gDdraw->cursor.size.cx, gDdraw->cursor.size.cy} : UiSize{}; }
bool GameUiServices::CursorVisible() { return gDdraw && gDdraw->cursor.visible; }

void GameUiServices::SetCursorVisible(bool visible) {
  if (gDdraw) gDdraw->cursor.visible = visible;
}

// --- Surfaces ---

void GameUiServices::PreloadImage(const std::string& file) {
  // The returned surface is dropped on purpose: the call is made so that the manager has the
  // picture before it is drawn.
  if (gSurfaceManager) gSurfaceManager->GetSurface(file);
}

EngineSurface* GameUiServices::GetSurface(const std::string& file) {
  return gSurfaceManager ? gSurfaceManager->GetSurface(file) : nullptr;
}

uint32_t GameUiServices::SurfaceGeneration() { return gSurfaceManager ? gSurfaceManager->generation : 0; }

UiSize GameUiServices::SurfaceSize(EngineSurface* surface) {
  // Null is accepted, so the result of a failed GetSurface can be passed straight in.
  if (!surface) return {};
  return {surface->imageWidth, surface->imageHeight};
}

bool GameUiServices::SurfaceOpaqueAt(EngineSurface* surface, int32_t x, int32_t y) {
  // A missing surface counts as see-through, so a hit test on it misses.
  if (!surface) return false;
  // A loaded picture answers from the mask taken with its key when it loaded.
  if (!surface->opacity.empty()) return surface->MaskOpaqueAt(x, y);
  // Any other surface: the key is read at its first keyed draw; a hit test never
  // reads it itself, so it cannot change how the picture draws (or stop the game on
  // a picture whose corner is black).
  if (surface->keyColor == 0xFFFFFFFFu) return true;
  return surface->GetPixel(x, y) != surface->keyColor;
}

size_t GameUiServices::SurfaceCount() { return gSurfaceManager ? gSurfaceManager->Count() : 0; }

void GameUiServices::ReleaseSurfacesQuietly() {
  if (!gSurfaceManager) return;
  // The loading clock draws under the display lock, so holding it here keeps the
  // clock's thread from finding the cache half released or the log switched off
  // under its own lines.
  platform::ScopedLock lock(DisplayLock());
  // The former setting is remembered, so a log that was already off stays off after the release.
  const bool logging = gLog && gLog->Enabled();
  if (gLog) gLog->SetEnabled(false);
  // Surface pointers obtained before this call must not be used after it; they have to be fetched
  // again.
  gSurfaceManager->ReleaseAll();
  if (gLog) gLog->SetEnabled(logging);
}

// --- Sound and music ---

void GameUiServices::PlaySound(const std::string& file) { PlaySoundAs(file, false, false); }

void GameUiServices::PlaySoundAs(const std::string& file, bool music, bool loop) {
  if (gSound) gSound->PlaySound(file, music, loop);
}

void GameUiServices::StopAllSounds() {
  if (gSound) gSound->StopAll();
}

void GameUiServices::SetSoundVolume(uint32_t volume) {
  if (gSound) gSound->SetSoundVolume(volume);
}

void GameUiServices::SetMusicVolume(uint32_t volume) {
  if (gSound) gSound->SetMusicVolume(volume);
}

// Sound output and the music player are separate objects and either may be missing, so each has
// its own test.
void GameUiServices::UpdateSound() {
  if (gSound) gSound->Update();
  if (gMp3) gMp3->Update();
}

void GameUiServices::MuteSound() {
  if (gSound) gSound->Mute();
  if (gMp3) gMp3->Pause();
}

void GameUiServices::UnmuteSound() {
  if (gSound) gSound->Unmute();
  // Resumes only a file that is loaded.
  if (gMp3) gMp3->Run();
}

void GameUiServices::MusicPlayFile(const std::string& path) {
  if (!gMp3) return;
  // The order matters: the old list is emptied first, and the file is loaded before Run because
  // Run needs a loaded file.
  gMp3->ClearPlaylist();
  gMp3->LoadFile(path);
  gMp3->Run();
}

void GameUiServices::MusicPlayList() {
  if (gMp3) gMp3->PlayList();
}

void GameUiServices::MusicClearPlaylist() {
  if (gMp3) gMp3->ClearPlaylist();
}

void GameUiServices::MusicAddFile(const std::string& path) {
  if (gMp3) gMp3->AddFile(path);
}

int32_t GameUiServices::MusicVolume() { return gMp3 ? gMp3->GetVolume() : 0; }

// Hands the number to PutVolume unchanged, the counterpart of the GetVolume call in MusicVolume.
// MusicSetLevel goes through the separate SetVolume call instead.
void GameUiServices::MusicSetVolume(int32_t raw) {
  if (gMp3) gMp3->PutVolume(raw);
}

int32_t GameUiServices::MusicBalance() { return gMp3 ? gMp3->GetBalance() : 0; }

void GameUiServices::MusicSetBalance(int32_t raw) {
  if (gMp3) gMp3->SetBalance(raw);
}

bool GameUiServices::MusicPlayerExists() { return gMp3 != nullptr; }
// An empty list and a missing player both give 0; MusicPlayerExists tells them apart.
size_t GameUiServices::MusicPlaylistSize() { return gMp3 ? gMp3->Playlist().size() : 0; }
uint32_t GameUiServices::MusicState() { return gMp3 ? gMp3->GetState() : 0; }

void GameUiServices::MusicSetLevel(int32_t volume) {
  if (gMp3) gMp3->SetVolume(volume);
}

void GameUiServices::MusicAddFolder(const std::string& folder) {
  if (gMp3) gMp3->AddFolder(folder);
}

void GameUiServices::MusicFinalize() {
  if (gMp3) gMp3->Finalize();
}

bool GameUiServices::SoundOutputExists() { return gSound != nullptr; }
std::string GameUiServices::StreamedMusic() { return gSound ? gSound->MusicName() : std::string(); }
// With no sound output the music counts as over, so code waiting for its end is not held up.
bool GameUiServices::StreamedMusicOver() { return gSound ? gSound->IsMusicOver() : true; }

void GameUiServices::PlayNextTrack() {
  if (gSound) gSound->PlayNextTrack();
}

// Without a sound object the levels read 100 here and 90 for music. A volume set in that state is
// not remembered.
uint32_t GameUiServices::SoundVolumeLevel() { return gSound ? static_cast<uint32_t>(gSound->SoundVolume()) : 100; }
uint32_t GameUiServices::MusicVolumeLevel() { return gSound ? static_cast<uint32_t>(gSound->MusicVolume()) : 90; }

bool GameUiServices::AlphaSwitch() { return gAlphaSwitch; }
// LockBackBuffer hands this same flag to the guards it makes, so a change here also bears on back
// buffer locking.
void GameUiServices::SetAlphaSwitch(bool on) { gAlphaSwitch = on; }

// --- Keys ---

bool GameUiServices::ShiftDown() { return KeyDown(platform::key::Shift); }
// The top bit of the 16-bit result is set while the key is held, which makes the value negative.
// Testing for non-zero instead would also accept the low bit, which can be set for a key already
// released.
bool GameUiServices::KeyDown(int32_t key) { return platform::GetAsyncKeyState(key) < 0; }

// --- Messages and the log ---

std::string GameUiServices::Message(int32_t number) { return gStrings ? gStrings->Get(number) : std::string(); }

// Any answer other than Yes, including a box that could not be shown, counts as no.
bool GameUiServices::AskYesNo(uint32_t window, const std::string& text, const std::string& title) {
  return platform::ShowMessageBox(window, text, title, platform::mb::YesNo | platform::mb::IconQuestion) ==
         platform::answer::Yes;
}

size_t GameUiServices::LogLineCount() { return gLog ? gLog->LineCount() : 0; }
// The index is passed on without a range test here. Callers keep it below LogLineCount, as
// GameLogArea::Think does by counting back from the end.
std::string GameUiServices::LogLine(size_t i) { return gLog ? gLog->Line(static_cast<uint32_t>(i)) : std::string(); }

void GameUiServices::ClearLogLines() {
  if (gLog) gLog->ClearLines();
}

// Needs no test of gLog, since LogAt is a free function and not a call on that object.
void GameUiServices::Log(const char* source, int line, const std::string& text) { LogAt(source, line, text); }
