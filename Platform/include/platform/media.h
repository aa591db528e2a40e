// The media graph: plays one MP3 file through the sound output, with position, volume and balance.
#pragma once

#include <cstdint>
#include <string>

#include "platform/sound.h"

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

// Media errors beyond the sound codes.
namespace mediaerr {
constexpr SoundResult FileNotFound = static_cast<int32_t>(0x80070002u);
constexpr SoundResult CannotRender = static_cast<int32_t>(0x80040218u);
}  // namespace mediaerr

// The graph's states as GetState reports them.
namespace mediastate {
constexpr int32_t Stopped = 0;
constexpr int32_t Paused = 1;
constexpr int32_t Running = 2;
}  // namespace mediastate

// Positions are in units of 100 ns.
constexpr int64_t kMediaUnitsPerSecond = 10000000;

// The parts of a graph a caller asks for before using them; asking may fail.
enum class MediaFacet { Control, Seeking, Audio };

// One graph per file. It is reference counted: Query hands out the same object
// with one more reference, and every reference is given back with Release.
class MediaGraph {
 public:
  SoundResult Query(MediaFacet facet, MediaGraph** out);
  void Release();

  // Opens FILENAME (UTF-16; relative names are taken against the program folder)
  // and readies its decoder. One file per graph.
  SoundResult RenderFile(const std::u16string& fileName);

  // Run plays, Pause holds the position, Stop stops and holds it too. At the end of
  // the file the graph stays Running with the position on the stop position.
  SoundResult Run();
  SoundResult Pause();
  SoundResult Stop();
  // Answers at once; TIMEOUTMS is the longest wait a caller allows.
  SoundResult GetState(uint32_t timeoutMs, int32_t* state);

  SoundResult GetCurrentPosition(int64_t* position);
  SoundResult GetStopPosition(int64_t* position);
  SoundResult GetDuration(int64_t* duration);
  SoundResult SetCurrentPosition(int64_t position);

  // Volume in hundredths of a decibel (kVolumeMin..0); balance kPanLeft..kPanRight,
  // attenuating the other side by its magnitude.
  SoundResult PutVolume(int32_t volume);
  SoundResult GetVolume(int32_t* volume);
  SoundResult PutBalance(int32_t balance);
  SoundResult GetBalance(int32_t* balance);

  struct Impl;

 private:
  friend SoundResult CreateMediaGraph(MediaGraph** out);
  MediaGraph();
  ~MediaGraph();
  int refs_ = 1;
  Impl* impl_;
};

SoundResult CreateMediaGraph(MediaGraph** out);

// Number of graphs alive (for tests).
int LiveMediaGraphs();

// UTF-8 to UTF-16 and back, for file names.
std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& text);

}  // namespace platform

#pragma GCC visibility pop
