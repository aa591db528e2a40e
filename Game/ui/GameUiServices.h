// What the code above the engine needs of it (drawing, text, cursor, surfaces, sound, clock, log), behind one seam.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "EngineGeometry.h"

class EngineSurface;

// The screen's one point and one rectangle type; a point on a rectangle's edge counts
// as inside it (PointInRect).
using UiPoint = POINT;
using UiRect = RECT;

struct UiSize {
  int32_t width = 0;
  int32_t height = 0;
};

// Everything above the engine (the widgets, the map, the screens, the map objects, the
// script functions, the module's entry points) reaches the display, the sound and music,
// the surfaces, the frame clock, the key state, the messages and the log only through
// this, so that the game's rules can be exercised with a recording stand-in and the
// engine's pieces can be replaced one by one. Every call is quiet (draws nothing, answers
// the default) while the engine piece it needs does not exist.
class GameUiServices {
 public:
  virtual ~GameUiServices() = default;

  // --- The frame clock ---
  // The tick count latched at the end of the previous think, ms: every reader agrees on
  // the time during one call into the game.
  virtual uint32_t Now();
  virtual void LatchClock();  // the module's think, once per call, at its end

  // --- Drawing (into the frame being built) ---
  virtual void DrawSprite(int32_t x, int32_t y, const std::string& file, bool useKey, bool useAlpha,
                          int32_t alpha);
  virtual void DrawText(int32_t font, int32_t x, int32_t y, const std::string& text, bool useAlpha,
                        int32_t alpha);
  virtual void DrawTextCentred(int32_t font, const UiRect& rect, const std::string& text, bool useAlpha,
                               int32_t alpha);
  virtual UiSize TextExtent(int32_t font, const std::string& text);
  // Draws a WIDTH x HEIGHT box of one pixel value at (LEFT, TOP) with ALPHA, through a
  // surface of that NAME made on first need; KEEP leaves the surface cached for reuse.
  // False when the surface could not be made (nothing drawn).
  virtual bool DrawFilledBox(const std::string& name, int32_t left, int32_t top, int32_t width,
                             int32_t height, uint32_t pixel, uint8_t alpha, bool keep);
  // Front effects draw with the drawing buffer held locked while alpha blending is on;
  // BackBufferLock (below) pairs these two.
  virtual void LockBackBuffer();
  virtual void UnlockBackBuffer();

  // --- The frame (the module's paint) ---
  virtual bool MayPaint();  // a display is set up, and the loading clock is not drawing right now
  virtual void SetPaintEnabled(bool enabled);
  virtual void EraseFrame();
  virtual void FlipFrame();  // shows the frame; also draws the drawn cursor
  virtual int32_t FrameRate();
  virtual bool Screenshot();  // true only when a picture file was written

  // --- The display ---
  // The UI is laid out for the display's size; before there is a display, for 800 x 600.
  virtual int32_t DisplayWidth();
  virtual int32_t DisplayHeight();
  virtual bool DisplayUsesD3D();
  virtual bool DisplayWindowed();  // true while there is no display
  // Sets the display up again in that mode (the surfaces are made anew); true when it
  // came up. A set-up that cannot fall back ends the game, as at start-up.
  virtual bool SetupDisplay(int32_t width, int32_t height, int32_t bitsPerPixel, bool windowed, bool useD3d);

  // --- The drawn cursor and the pointer ---
  virtual void SetCursor(const std::string& file, bool centred);
  virtual void SetCursorHint(const std::string& hint);
  virtual UiPoint MousePoint();  // the last mouse position the input handlers stored
  virtual void StoreMousePoint(int32_t x, int32_t y);
  virtual void WarpPointer(int32_t x, int32_t y);  // moves the system pointer (a point of the main window)
  // Where the drawn cursor is painted in the next frame; the frame then takes the mouse
  // position again.
  virtual UiPoint CursorPos();
  virtual void SetCursorPos(int32_t x, int32_t y);
  virtual UiSize CursorSize();  // its image size
  virtual bool CursorVisible();
  virtual void SetCursorVisible(bool visible);

  // --- Surfaces (the image cache) ---
  virtual void PreloadImage(const std::string& file);  // into the surface cache, nothing drawn
  virtual EngineSurface* GetSurface(const std::string& file);  // loaded on first need; null when it can't be
  // Changes whenever the cached surfaces were made again (a new display): a surface
  // pointer taken under another generation is gone.
  virtual uint32_t SurfaceGeneration();
  virtual UiSize SurfaceSize(EngineSurface* surface);  // the image's size; 0 x 0 for none
  // True when the pixel at (x, y) of the surface is not its key colour: for a loaded
  // picture, by the mask taken with its top-left pixel when it loaded; for another
  // surface, always true while no keyed draw has read its key. False for none.
  virtual bool SurfaceOpaqueAt(EngineSurface* surface, int32_t x, int32_t y);
  virtual size_t SurfaceCount();  // surfaces in the cache
  // Empties the cache without a log line per surface, safe while the loading clock draws.
  virtual void ReleaseSurfacesQuietly();

  // --- Sound and music ---
  virtual void PlaySound(const std::string& file);  // a sound effect: not music, not looped
  virtual void PlaySoundAs(const std::string& file, bool music, bool loop);
  virtual void StopAllSounds();
  virtual void SetSoundVolume(uint32_t volume);
  virtual void SetMusicVolume(uint32_t volume);
  virtual void UpdateSound();  // sound and music upkeep, on every think
  // Losing the window mutes the sound and pauses the music; getting it back undoes that
  // (the music resumes only when a file is loaded).
  virtual void MuteSound();
  virtual void UnmuteSound();
  // The music player: its playlist, and one file played at once.
  virtual void MusicPlayFile(const std::string& path);  // the playlist becomes this file, played
  virtual void MusicPlayList();
  virtual void MusicClearPlaylist();
  virtual void MusicAddFile(const std::string& path);
  virtual int32_t MusicVolume();  // raw, hundredths of a decibel
  virtual void MusicSetVolume(int32_t raw);
  virtual int32_t MusicBalance();
  virtual void MusicSetBalance(int32_t raw);
  // What the screens' choice of music asks (the player's own MP3 playlist first, else
  // the sound output's looping track): whether each player exists and what it plays.
  virtual bool MusicPlayerExists();
  virtual size_t MusicPlaylistSize();
  virtual uint32_t MusicState();                      // 2 while playing
  virtual void MusicSetLevel(int32_t volume);         // 0..100
  virtual void MusicAddFolder(const std::string& folder);  // the playlist becomes the folder's files
  virtual void MusicFinalize();
  virtual bool SoundOutputExists();
  virtual std::string StreamedMusic();  // the track the sound output streams as music; "" for none
  virtual bool StreamedMusicOver();
  virtual void PlayNextTrack();         // the next track of the music list
  virtual uint32_t SoundVolumeLevel();  // 0..100, as last set
  virtual uint32_t MusicVolumeLevel();
  // The engine's alpha-drawing switch (the player's setting).
  virtual bool AlphaSwitch();
  virtual void SetAlphaSwitch(bool on);

  // --- Keys ---
  virtual bool ShiftDown();
  virtual bool KeyDown(int32_t key);  // a platform key number, held right now

  // --- Messages and the log ---
  virtual std::string Message(int32_t number);  // the message table; empty when unknown
  // A Yes/No question with the question icon, owned by WINDOW; true for Yes.
  virtual bool AskYesNo(uint32_t window, const std::string& text, const std::string& title);
  virtual size_t LogLineCount();          // lines the engine log keeps in memory
  virtual std::string LogLine(size_t i);  // oldest first
  virtual void ClearLogLines();
  virtual void Log(const char* source, int line, const std::string& text);
};

// The services in force: the engine's, unless a test installed others. Main thread only;
// a test installs its fake before and removes it after the code it drives.
GameUiServices& UiServices();
void InstallUiServices(GameUiServices* services);  // null restores the engine's

// Holds the drawing buffer locked for the scope (front effects), through the services.
class BackBufferLock {
 public:
  BackBufferLock() { UiServices().LockBackBuffer(); }
  ~BackBufferLock() { UiServices().UnlockBackBuffer(); }
  BackBufferLock(const BackBufferLock&) = delete;
  BackBufferLock& operator=(const BackBufferLock&) = delete;
};
