// EngineDdraw: the display: set-up and modes, the frame, sprites, text, the drawn cursor, screenshots.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DrawnCursor.h"
#include "EngineFont.h"
#include "EngineGeometry.h"
#include "EngineSurface.h"
#include "platform/display.h"
#include "platform/quad.h"

// One display mode as the set-up lists them.
struct DisplayModeInfo {
  uint32_t width;
  uint32_t height;
  uint32_t bitsPerPixel;
  uint32_t refreshRate;
};

class EngineDdraw {
 public:
  // WINDOW is the main window the display draws into, the loader's (the sound engine
  // gets it the same way); 0 makes every set-up fail as an invalid window.
  explicit EngineDdraw(uint32_t window);
  ~EngineDdraw();
  EngineDdraw(const EngineDdraw&) = delete;
  EngineDdraw& operator=(const EngineDdraw&) = delete;

  // Set-up and modes. Setup finalizes whatever the last set-up made, then builds
  // the display anew; the caller reads isReady afterwards.
  void Setup(int32_t width, int32_t height, uint8_t bpp, bool windowed, bool useD3d);
  void Init();
  void Finalize();
  void RestoreSurfaces();

  // The frame: erase ... flip, under the display lock.
  void EraseLocked(bool erase);
  void FlipLocked();
  void Erase();
  void Flip();

  void DrawSprite(int32_t x, int32_t y, const std::string& file, bool useKey, bool useAlpha, int32_t alpha);
  void DrawText(int32_t font, int32_t x, int32_t y, const std::string& text, bool useAlpha, int32_t alpha);
  void DrawTextCentred(int32_t font, const RECT& rect, const std::string& text, bool useAlpha, int32_t alpha);
  void TextExtent(int32_t font, const std::string& text, SIZE& out);

  void SetCursor(const std::string& file, bool centred);
  void ResetCursor();
  void DrawCursor();
  void SetCursorPos(const POINT& point);

  // Blits the image of FILE onto another surface; Generic when it is missing or
  // wholly outside, SurfaceLost after a restore.
  platform::DisplayResult BltFast(platform::Surface* destination, int32_t destinationWidth,
                                  int32_t destinationHeight, const std::string& file, bool useKey, int32_t x,
                                  int32_t y);
  platform::DisplayResult BltFastTo(EngineSurface& destination, const std::string& file, bool useKey, int32_t x,
                                    int32_t y);
  // A zero-filled surface in the display's format (on the 3D path sizes grow to
  // powers of two, written back). A failure ends the game.
  void CreateSurface(std::shared_ptr<platform::Surface>* out, int32_t& width, int32_t& height);

  // Writes the drawing buffer (or RECT of it, scaled to WIDTH x HEIGHT) as a bitmap
  // file: NAME, or the next free "Screen0000.bmp" name. True when a file was written.
  bool Screenshot(std::string name, RECT rect, int32_t width, int32_t height);

  DrawnCursor cursor;  // the drawn cursor and the pointer it follows
  platform::CriticalSection& displayLock;

  // What the last set-up made; read-only outside the display.
  bool IsReady() const { return isReady; }
  int32_t Width() const { return width; }
  int32_t Height() const { return height; }
  uint8_t Bpp() const { return bpp; }
  bool Is565() const { return is565; }
  bool Windowed() const { return windowed; }
  bool WantsD3d() const { return useD3d; }  // asked for; D3d() tells whether it is in use
  platform::Direct3D* D3d() const { return direct3D.get(); }
  platform::Device3D* Device() const { return device.get(); }
  const std::shared_ptr<platform::Surface>& Primary() const { return primary; }
  const std::shared_ptr<platform::Surface>& FlipBuffer() const { return flipBuffer; }
  const std::shared_ptr<platform::Surface>& BackBuffer() const { return backBuffer; }
  const std::shared_ptr<platform::Clipper>& WindowClipper() const { return clipper; }
  EngineSurface* BackSurface() const { return backSurface.get(); }
  FontList* Fonts() const { return fonts.get(); }
  bool HasSavedWindowRect() const { return hasSavedWindowRect; }
  const RECT& SavedWindowRect() const { return savedWindowRect; }
  // Frames shown in the last whole second, and the count of the second under way.
  int32_t FrameRate() const { return frameRate; }
  int32_t FrameCount() const { return frameCount; }
  void RestartFrameCount();
  // Cleared by the loading clock while its thread draws; the game paints only while set.
  bool PaintEnabled() const { return paintEnabled; }
  void SetPaintEnabled(bool enabled) { paintEnabled = enabled; }

 private:
  bool isReady = false;
  int32_t width = 0;
  int32_t height = 0;
  uint8_t bpp = 0;
  bool is565 = false;
  bool windowed = false;
  bool useD3d = false;
  bool hasSavedWindowRect = false;
  RECT savedWindowRect{0, 0, 0, 0};
  std::unique_ptr<platform::Display> directDraw;
  std::unique_ptr<platform::Direct3D> direct3D;  // set: the 3D path is in use
  std::unique_ptr<platform::Device3D> device;
  std::shared_ptr<platform::Surface> primary;
  std::shared_ptr<platform::Surface> flipBuffer;
  std::shared_ptr<platform::Surface> backBuffer;
  std::shared_ptr<platform::Clipper> clipper;
  int32_t frameRate = 0;
  int32_t frameCount = 0;
  uint32_t frameWindowStart = 0;
  uint64_t shownSeen_ = 0;  // the presenter's count of frames shown, at the last flip
  std::unique_ptr<FontList> fonts;  // made with the display, gone with it
  std::unique_ptr<EngineSurface> backSurface;  // the drawing buffer as a surface, while the display is set up
  std::atomic<bool> paintEnabled{true};

  void PresentFrame();  // the drawing buffer to the screen or the window
  void SetupWindow();
  void CreateWindowedBuffers();
  void SetDisplayMode();
  void CreateFullscreenBuffers();
  bool CreateDrawingBuffer();
  // The mode the objects were built in: the teardown follows it, not the next mode.
  bool builtWindowed_ = false;
  uint32_t window_ = 0;
  // The frame's failures already said, by place (erase, flip blit, flip, window blit): a
  // failure that repeats every frame is logged once until that place goes through again.
  platform::DisplayResult saidFailure_[4] = {platform::DisplayResult::Ok, platform::DisplayResult::Ok,
                                            platform::DisplayResult::Ok, platform::DisplayResult::Ok};
  void CheckFrameStep(int place, int32_t line, const char* text, platform::DisplayResult r);
};

// Singleton: made by the module's start-up with the main window, after the sound; deleted at
// shutdown. The main thread draws; the loading clock's thread draws too, and every
// frame operation of either takes the display lock (DisplayLock()) first.
extern EngineDdraw* gDdraw;

// The default cursor image.
extern const std::string kDefaultCursorFile;

int32_t GetDesktopBpp();
uint32_t HighestRefreshRate(int32_t width, int32_t height, int32_t bpp, const std::vector<DisplayModeInfo>& modes);
// The text logged after every failed display call.
std::string DdrawErrorText(platform::DisplayResult code);
std::string DdrawErrorText(int32_t code);
