// OggStream: one Ogg Vorbis file opened with the integer decoder, read as 16-bit PCM.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/sound.h"

// The decoder's own state, kept out of this header so its names stay in one file.
struct OggVorbis_File;

class OggStream {
 public:
  // Requests below this many bytes are refused.
  static constexpr uint32_t kReadSize = 4096;

  explicit OggStream(const std::string& fileName);
  ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  // Opens the file and the decoder; logs what happened.
  void Open();
  // Fills COUNT bytes of DEST with decoded samples. At the end of the stream the
  // rest of DEST is left as it was; true when this call decoded anything.
  bool Decode(void* dest, uint32_t count);
  // Back to sample frame POSITION; the bytes held over are dropped.
  bool Rewind(int64_t position);
  void Close();

  bool IsOpen() const { return opened_; }
  const platform::WaveFormat& Format() const { return format_; }
  uint32_t PcmTotal() const { return pcmTotal_; }
  const std::string& Name() const { return name_; }

 private:
  platform::WaveFormat format_;
  bool opened_ = false;
  std::string name_;
  std::FILE* file_ = nullptr;
  std::unique_ptr<OggVorbis_File> decoder_;  // for the stream's whole life; opened and cleared with the file
  uint32_t pcmTotal_ = 0;
  uint8_t pending_[kReadSize];
  uint32_t pendingCount_ = 0;
  std::string given_;
};
