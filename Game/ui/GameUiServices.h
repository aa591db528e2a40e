// What the widgets need of the engine (drawing, cursor, sound, clock, log), behind one seam.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct UiPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct UiSize {
  int32_t width = 0;
  int32_t height = 0;
};

// A screen rectangle; a point on an edge counts as inside.
struct UiRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool Contains(int32_t x, int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The widgets reach the display, the sound, the surfaces, the frame clock, the key
// state and the log only through this, so that the UI's rules can be exercised with a
// recording stand-in and the engine's pieces can be replaced one by one.
class GameUiServices {
 public:
  virtual ~GameUiServices() = default;

  virtual uint32_t Now();  // the frame clock, ms

  virtual void DrawSprite(int32_t x, int32_t y, const std::string& file, bool useKey, bool useAlpha,
                          int32_t alpha);
  virtual void DrawText(int32_t font, int32_t x, int32_t y, const std::string& text, bool useAlpha,
                        int32_t alpha);
  virtual void DrawTextCentred(int32_t font, const UiRect& rect, const std::string& text, bool useAlpha,
                               int32_t alpha);
  virtual UiSize TextExtent(int32_t font, const std::string& text);

  virtual void SetCursor(const std::string& file, bool centred);
  virtual void SetCursorHint(const std::string& hint);
  virtual UiPoint MousePoint();  // the last mouse position the input handlers stored
  virtual UiPoint CursorPos();   // where the drawn cursor stands
  virtual UiSize CursorSize();   // its image size
  virtual bool CursorVisible();
  virtual void SetCursorVisible(bool visible);
  virtual int32_t DisplayWidth();
  virtual int32_t DisplayHeight();

  virtual void PlaySound(const std::string& file);     // a sound effect: not music, not looped
  virtual void PreloadImage(const std::string& file);  // into the surface cache, nothing drawn

  virtual bool ShiftDown();

  virtual size_t LogLineCount();          // lines the engine log keeps in memory
  virtual std::string LogLine(size_t i);  // oldest first
  virtual std::string Message(int32_t number);  // the message table
  virtual void Log(const char* source, int line, const std::string& text);
};

// The services in force: the engine's, unless a test installed others.
GameUiServices& UiServices();
void InstallUiServices(GameUiServices* services);  // null restores the engine's
