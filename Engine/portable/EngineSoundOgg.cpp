// OggStream: the decoder's calls, with the bytes that did not fit kept for the next request.
#include "EngineSoundOgg.h"

#include <ogg/ogg.h>
#include <tremor/ivorbisfile.h>

#include <cstring>
#include <map>

#include "EngineLog.h"
#include "EnginePaths.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Engine\\portable\\EngineSound";

namespace {

bool IsHeader(const ogg_packet& packet, unsigned char type) {
  return packet.bytes >= 7 && packet.packet[0] == type && std::memcmp(packet.packet + 1, "vorbis", 6) == 0;
}

// The decoder trusts the three header packets of each Vorbis stream in a file, and some of its
// failures there lose memory at every open: a second comment header read over the first, or the
// headers of a later stream cut short by a damaged page. So the pages are read first, with the same
// page and packet reader the decoder uses, and a file is refused before the decoder sees it unless
// every Vorbis stream in it begins with its identification, comment and setup headers, whole and in
// that order. Such a file would not open anyway; a file that would, passes.
bool HeaderPacketsSound(std::FILE* file) {
  constexpr int kHeaders = 3;
  struct Stream {
    ogg_stream_state state;
    int packets = 0;  // header packets read so far
    bool vorbis = true;
  };
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  std::map<long, Stream> streams;
  bool sound = true;
  bool more = true;
  while (sound && more) {
    char* buffer = ogg_sync_buffer(&sync, 4096);
    const size_t got = buffer ? std::fread(buffer, 1, 4096, file) : 0;
    more = got > 0;
    ogg_sync_wrote(&sync, static_cast<long>(got));
    ogg_page page;
    int found;
    while (sound && (found = ogg_sync_pageout(&sync, &page)) != 0) {
      if (found < 0) continue;  // bytes skipped to the next page, as the decoder skips them
      const long serial = ogg_page_serialno(&page);
      if (ogg_page_bos(&page) && !streams.count(serial)) ogg_stream_init(&streams[serial].state, static_cast<int>(serial));
      auto it = streams.find(serial);
      if (it == streams.end() || !it->second.vorbis || it->second.packets >= kHeaders) continue;
      Stream& stream = it->second;
      ogg_stream_pagein(&stream.state, &page);
      ogg_packet packet;
      int out;
      while (sound && stream.vorbis && stream.packets < kHeaders &&
             (out = ogg_stream_packetout(&stream.state, &packet)) != 0) {
        if (out < 0) {  // a page is missing inside the headers
          sound = false;
          break;
        }
        ++stream.packets;
        if (stream.packets == 1)
          stream.vorbis = IsHeader(packet, 1);  // another kind of stream is the decoder's to skip
        else
          sound = IsHeader(packet, stream.packets == 2 ? 3 : 5);
      }
    }
  }
  for (auto& [serial, stream] : streams) {
    if (stream.vorbis && stream.packets < kHeaders) sound = false;
    ogg_stream_clear(&stream.state);
  }
  ogg_sync_clear(&sync);
  return sound;
}

}  // namespace

// Decodes an Ogg Vorbis file through Tremor into 16-bit PCM of the sizes callers ask for.
// Construction opens the file at once and can't report failure, so IsOpen has to be checked
// afterwards. Decode reads in steps and keeps what overshoots a request in pending_, which the
// next Decode hands out first. Rewind and Close discard those bytes, and once closed the stream
// refuses to decode or seek.
OggStream::OggStream(const std::string& fileName) : decoder_(std::make_unique<OggVorbis_File>()), given_(fileName) { Open(); }

OggStream::~OggStream() {
  Close();
}

void OggStream::Open() {
  if (opened_) Close();
  format_ = platform::WaveFormat{};
  format_.formatTag = platform::kWaveFormatPcm;
  pcmTotal_ = 0;
  name_ = AbsolutePath(given_);

  file_ = std::fopen(name_.c_str(), "rb");
  if (!file_) {
    LogAt(kLogSource, __LINE__, "Failed to open file: ", name_);
    return;
  }
  const bool headersInOrder = HeaderPacketsSound(file_) && std::fseek(file_, 0, SEEK_SET) == 0;
  if (!headersInOrder || ov_open(file_, decoder_.get(), nullptr, 0) < 0) {
    LogAt(kLogSource, __LINE__, "File does not appear to be an Ogg bitstream: ", name_);
    std::fclose(file_);
    file_ = nullptr;
    return;
  }
  file_ = nullptr;  // the decoder owns it now
  LogAt(kLogSource, __LINE__, "Ogg file opened: ", name_);
  opened_ = true;

  vorbis_info* info = ov_info(decoder_.get(), 0);
  if (info) {
    format_.channels = static_cast<uint16_t>(info->channels);
    format_.samplesPerSec = static_cast<uint32_t>(info->rate);
  }
  format_.bitsPerSample = 16;
  format_.blockAlign = static_cast<uint16_t>(format_.channels * 16 / 8);
  format_.avgBytesPerSec = format_.channels * format_.samplesPerSec * 16 / 8;

  if (ov_seekable(decoder_.get())) {
    ogg_int64_t total = ov_pcm_total(decoder_.get(), 0);
    // An error comes back negative; a stream longer than 32 bits of frames is cut.
    pcmTotal_ = total > 0 ? static_cast<uint32_t>(std::min<ogg_int64_t>(total, 0xFFFFFFFF)) : 0;
  }
}

bool OggStream::Decode(void* dest, uint32_t count) {
  if (!opened_ || count < kReadSize) return false;
  auto* out = static_cast<uint8_t*>(dest);
  if (pendingCount_ > 0) {
    uint32_t n = std::min(pendingCount_, count);
    std::memcpy(out, pending_, n);
    out += n;
    count -= n;
    // What a short request could not take stays for the next one.
    std::memmove(pending_, pending_ + n, pendingCount_ - n);
    pendingCount_ -= n;
  }
  uint32_t written = 0;
  uint8_t work[kReadSize];
  while (written < count) {
    int stream = 0;
    long r = ov_read(decoder_.get(), reinterpret_cast<char*>(work), kReadSize, &stream);
    if (r <= 0) break;
    if (stream != 0) {
      LogAt(kLogSource, __LINE__, "Only one logical bitstream currently supported.");
      return false;
    }
    auto got = static_cast<uint32_t>(r);
    if (written + got > count) {
      uint32_t excess = written + got - count;
      std::memcpy(pending_, work + got - excess, excess);
      pendingCount_ = excess;
      got -= excess;
    }
    std::memcpy(out + written, work, got);
    written += got;
    if (written == count) return true;
  }
  return written > 0;
}

bool OggStream::Rewind(int64_t position) {
  if (!opened_) return false;
  // The held bytes belong to the old position and would be heard before the new one.
  pendingCount_ = 0;
  return ov_pcm_seek(decoder_.get(), position) == 0;
}

void OggStream::Close() {
  if (!opened_) return;
  ov_clear(decoder_.get());
  opened_ = false;
  pendingCount_ = 0;
}
