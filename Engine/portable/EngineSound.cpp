// LoadSound: the WAV header checks and the Ogg stream behind one cache entry.
#include "EngineSound.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "EngineLog.h"
#include "EnginePaths.h"
#include "EngineStream.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Engine\\portable\\EngineSound";

namespace {

// Only this much of a music file is read for its header, so the "data" chunk's id and size must
// lie within it.
constexpr uint32_t kMusicHeaderBytes = 65536;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Returns false so that a check can log and leave in one statement. LINE comes from the caller,
// which makes the log point at the check that failed.
bool Fail(int line, const std::string& text) {
  LogAt(kLogSource, line, text);
  return false;
}
// The number is passed on as signed: 3000000000 arrives as -1294967296.
bool FailNumber(int line, const std::string& text, uint32_t value) {
  LogNumberAt(kLogSource, line, text, static_cast<int32_t>(value));
  return false;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// SIZE limits what may be read from B, FILESIZE limits where the samples of music may end. OUT is
// written only after the last check, so a failed call leaves it as it was.
bool ParseWavHeader(const uint8_t* b, uint32_t size, uint64_t fileSize, bool music, bool loop, SoundInfo& out) {
  // Every field is read only when the bytes hold it; a header cut short is no PCM format.
  if (size < 8) return Fail(__LINE__, "Invalid PCM format.");
  if (std::memcmp(b, "RIFF", 4) != 0) return Fail(__LINE__, "Invalid RIFF chunk signature.");
  if (U32(b + 4) < 16) return Fail(__LINE__, "Invalid RIFF chunk size.");
  if (size < 12 || std::memcmp(b + 8, "WAVE", 4) != 0) return Fail(__LINE__, "Invalid WAVE-form signature.");
  if (size < 16 || std::memcmp(b + 12, "fmt ", 4) != 0) return Fail(__LINE__, "Invalid fmt-chunk signature.");
  if (size < 20 || U32(b + 16) < 16) return Fail(__LINE__, "Invalid fmt-chunk size.");
  if (size < 36) return Fail(__LINE__, "Invalid PCM format.");
  uint32_t fmtSize = U32(b + 16);
  platform::WaveFormat f;
  f.formatTag = U16(b + 20);
  f.channels = U16(b + 22);
  f.samplesPerSec = U32(b + 24);
  f.avgBytesPerSec = U32(b + 28);
  f.blockAlign = U16(b + 32);
  f.bitsPerSample = U16(b + 34);
  if (f.formatTag != platform::kWaveFormatPcm) return FailNumber(__LINE__, "Invalid format tag for PCM: ", f.formatTag);
  // No channels, no rate or a block that is not one frame would leave nothing to
  // play and a play time divided by zero.
  if (f.channels > 2 || f.channels == 0) return FailNumber(__LINE__, "Wrong number of channels: ", f.channels);
  if (f.samplesPerSec > 44100 || f.samplesPerSec == 0)
    return FailNumber(__LINE__, "Wrong number of samples per second: ", f.samplesPerSec);
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16)
    return Fail(__LINE__, "Wrong number of bits per sample.");
  // One block must be one frame: 16-bit stereo gives 2 * 16 / 8 = 4.
  if (f.blockAlign != f.channels * f.bitsPerSample / 8) return Fail(__LINE__, "Invalid PCM format.");

  // The chunks after "fmt ": each is an id, a size and that many bytes (no pad byte).
  uint64_t pos = 20 + static_cast<uint64_t>(fmtSize);
  // Each turn moves on by at least 8 bytes, even for an empty chunk, so the loop ends at "data" or
  // at the end of the bytes. With a 16-byte format the first chunk is at 36; if it holds 26 bytes,
  // the next is at 36 + 8 + 26 = 70. The 64-bit position keeps a huge chunk size from wrapping.
  while (true) {
    if (pos + 8 > size) return Fail(__LINE__, "Data chunk not found.");
    uint32_t chunkSize = U32(b + pos + 4);
    if (std::memcmp(b + pos, "data", 4) == 0) {
      uint64_t dataOffset = pos + 8;
      // For music B holds only the start of the file, so the samples are measured against the
      // whole file's length.
      uint64_t available = music ? fileSize : size;
      if (dataOffset + chunkSize > available) return Fail(__LINE__, "Invalid data chunk size.");
      out.format = f;
      out.dataOffset = static_cast<uint32_t>(dataOffset);
      out.totalBytes = chunkSize;
      // Music that doesn't loop gets a four-second buffer that is refilled while it plays;
      // everything else gets one that holds all the samples. 16-bit stereo at 44100 needs 4 *
      // 44100 * 4 = 705600 bytes.
      out.bufferBytes = (music && !loop) ? StreamBufferBytes(f) : chunkSize;
      return true;
    }
    pos += 8 + static_cast<uint64_t>(chunkSize);
  }
}

namespace {

SoundInfo LoadOgg(const std::string& name, bool music, bool loop) {
  SoundInfo info;
  auto stream = std::make_unique<OggStream>(name);
  if (!stream->IsOpen()) return SoundInfo{};
  info.format = stream->Format();
  info.dataOffset = 0;
  uint64_t total = static_cast<uint64_t>(info.format.blockAlign) * stream->PcmTotal();
  // No buffer can be longer than this; a longer track plays its first part.
  uint64_t cap = platform::kBufferBytesMax - platform::kBufferBytesMax % std::max<uint16_t>(info.format.blockAlign, 1);
  info.totalBytes = static_cast<uint32_t>(std::min(total, cap));
  info.bufferBytes = (music && !loop) ? StreamBufferBytes(info.format) : info.totalBytes;
  // Handing over the open stream is also what makes IsOgg true for this entry.
  info.decoder = std::move(stream);
  return info;
}

// Reads just the header; the samples are read later by StreamMusic, which opens the file again by
// name.
SoundInfo LoadWavMusic(const std::string& name, bool loop) {
  int64_t fileSize = FileSize(name);
  // A small file is read whole, and a negative size counts as 0, which the header check then
  // refuses.
  uint32_t n = static_cast<uint32_t>(std::clamp<int64_t>(fileSize, 0, kMusicHeaderBytes));
  FileStream file;
  if (!file.Open(name, false, true)) {
    LogAt(kLogSource, __LINE__, "Unable to open file: ", name);
    return SoundInfo{};
  }
  std::vector<uint8_t> head(n);
  file.Read(head.data(), n);
  if (!file.IsOk()) {
    LogAt(kLogSource, __LINE__, "Error reading file: ", name);
    return SoundInfo{};
  }
  SoundInfo info;
  if (!ParseWavHeader(head.data(), n, static_cast<uint64_t>(std::max<int64_t>(fileSize, 0)), true, loop, info))
    return SoundInfo{};
  return info;
}

SoundInfo LoadWavEffect(const std::string& name) {
  SoundInfo info;
  // The bytes go into the entry first, because the parser reads them there and DecodeSample later
  // copies the samples from them.
  if (!ExtractFile(name, info.data) || !info.data.Found()) {
    LogAt(kLogSource, __LINE__, "Sound file not extracted: ", name);
    return SoundInfo{};
  }
  if (!ParseWavHeader(info.data.data, info.data.size, info.data.size, false, false, info)) return SoundInfo{};
  return info;
}

}  // namespace

SoundInfo LoadSound(const std::string& fileName, bool music, bool loop) {
  std::string lower = Lower(fileName);
  // The extension is matched anywhere in the name, with ".ogg" tested first, so "a.wav.ogg" is
  // taken as Ogg. The lower-case copy serves only this test; the loaders get the name as given.
  // LOOP has no effect on WAV effects, which are always held whole.
  if (lower.find(".ogg") != std::string::npos) return LoadOgg(fileName, music, loop);
  if (lower.find(".wav") != std::string::npos) return music ? LoadWavMusic(fileName, loop) : LoadWavEffect(fileName);
  LogAt(kLogSource, __LINE__, "Unknown file extension: ", fileName);
  return SoundInfo{};
}
