// Sound files turned into what a buffer plays: the WAV header, Ogg streams, one cache entry per file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "EngineGameres.h"
#include "EngineSoundOgg.h"
#include "platform/sound.h"

// One decoded (or failed) sound file. A failed load has every field 0 (bufferBytes 0).
struct SoundInfo {
  uint32_t dataOffset = 0;   // WAV: position of the first sample byte in the file
  uint32_t bufferBytes = 0;  // size of the buffer one play needs; 0 = failed load
  uint32_t totalBytes = 0;   // all the samples, in bytes
  ResBuffer data;            // WAV sound effects: the whole file
  platform::WaveFormat format;
  std::unique_ptr<OggStream> decoder;  // Ogg files: the open decoder

  bool IsOgg() const { return decoder != nullptr; }
};

// Reads a ".ogg" or ".wav" file by its name's extension. Ogg files and WAV music
// are loose files; WAV sound effects come through the resource manager.
SoundInfo LoadSound(const std::string& fileName, bool music, bool loop);

// Checks the WAV header in BYTES (SIZE of them; for music only the file's first bytes,
// the whole file being FILESIZE long) and fills OUT's format, offsets and sizes.
// Logs the first failed check and returns false.
bool ParseWavHeader(const uint8_t* bytes, uint32_t size, uint64_t fileSize, bool music, bool loop,
                    SoundInfo& out);

// The buffer size of streamed music: four seconds.
inline uint32_t StreamBufferBytes(const platform::WaveFormat& f) {
  return static_cast<uint32_t>(static_cast<uint64_t>(f.blockAlign) * f.samplesPerSec * 4);
}
