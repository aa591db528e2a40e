// SoundChannel: filling, playing and refilling one sound's buffer.
#include "EngineSoundChannel.h"

#include <algorithm>
#include <cstring>

#include "EngineLog.h"
#include "EngineStream.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Engine\\portable\\EngineSound";

// Maps 0 to 100 linearly onto -5000 to 0 hundredths of a decibel: 100 gives 0, 50 gives -2500 and
// 0 gives -5000. Values outside the range are clamped first.
int32_t VolumeToHundredthsDb(int32_t volume) {
  volume = std::clamp(volume, 0, 100);
  return volume * 5000 / 100 - 5000;
}

bool SoundChannel::LockRegion(uint32_t offset, uint32_t bytes, void** part, uint32_t* partBytes, void** part2,
                              uint32_t* part2Bytes) {
  platform::SoundResult r = buffer->Lock(offset, bytes, part, partBytes, part2, part2Bytes);
  // A lost buffer has to be restored before it can be locked again. This is tried once; a second
  // failure is logged and reported.
  if (r == platform::sounderr::BufferLost) {
    buffer->Restore();
    r = buffer->Lock(offset, bytes, part, partBytes, part2, part2Bytes);
  }
  if (platform::SoundFailed(r)) {
    LogAt(kLogSource, __LINE__, "Failed to lock sound buffer.");
    return false;
  }
  return true;
}

// Must be given the pointers and sizes that LockRegion returned, as they identify the locked
// region.
bool SoundChannel::UnlockRegion(void* part, uint32_t partBytes, void* part2, uint32_t part2Bytes) {
  if (platform::SoundFailed(buffer->Unlock(part, partBytes, part2, part2Bytes))) {
    LogAt(kLogSource, __LINE__, "Failed to unlock sound buffer.");
    return false;
  }
  return true;
}

// Fills the buffer from its start with the whole sound, writing only to the first locked part.
bool SoundChannel::DecodeSample(SoundInfo& info) {
  if (!buffer) return false;
  // The decoder belongs to the sound's entry and keeps its position between calls, so it is set
  // back to the start before decoding.
  if (info.decoder) info.decoder->Rewind(0);
  void *part = nullptr, *part2 = nullptr;
  uint32_t bytes = 0, bytes2 = 0;
  if (!LockRegion(0, info.bufferBytes, &part, &bytes, &part2, &bytes2)) return false;
  if (info.decoder) {
    if (!info.decoder->Decode(part, bytes)) {
      LogAt(kLogSource, __LINE__, "Failed to read from Ogg Vorbis file: ", name);
      // The region is unlocked on this path too, or it would stay locked after the failure.
      buffer->Unlock(part, bytes, part2, bytes2);
      return false;
    }
  } else {
    // Only the samples the file holds are copied; a buffer longer than them stays silent.
    uint64_t have = 0;
    if (info.data.Found() && info.dataOffset < info.data.size) have = info.data.size - info.dataOffset;
    uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(bytes, have));
    if (n) std::memcpy(part, info.data.data + info.dataOffset, n);
  }
  return UnlockRegion(part, bytes, part2, bytes2);
}

// Looping music is loaded whole in one call. Other music is loaded one half at a time, two seconds
// each, and the two flags say which half is due; with neither set nothing is loaded and the result
// is false.
bool SoundChannel::StreamMusic(SoundInfo& info) {
  if (!buffer) return false;
  uint32_t offset = 0, length = info.bufferBytes;
  const uint32_t half = static_cast<uint32_t>(static_cast<uint64_t>(info.format.blockAlign) *
                                              info.format.samplesPerSec * 2);
  if (!loop) {
    if (fillFirstHalf) {
      fillFirstHalf = false;
      fillSecondHalf = true;
      offset = 0;
      length = half;
    } else if (fillSecondHalf) {
      fillFirstHalf = true;
      fillSecondHalf = false;
      offset = half;
      length = half;
    } else {
      return false;
    }
  }
  void *part = nullptr, *part2 = nullptr;
  uint32_t bytes = 0, bytes2 = 0;
  if (!LockRegion(offset, length, &part, &bytes, &part2, &bytes2)) return false;

  if (info.decoder) {
    if (!info.decoder->Decode(part, bytes)) {
      LogAt(kLogSource, __LINE__, "Failed to read from Ogg Vorbis file: ", name);
      buffer->Unlock(part, bytes, part2, bytes2);
      return false;
    }
    if (loop) {
      info.decoder->Rewind(0);  // the next play of the track starts at its beginning
    } else {
      // For Ogg, streamPos counts the bytes asked from the decoder, while for WAV it is a position
      // in the file. With halves of 352800 and 1000000 bytes in all, the third call reaches
      // 1058400, so the count and the decoder go back to the start.
      streamPos += half;
      if (streamPos >= info.totalBytes) {
        streamPos = 0;
        info.decoder->Rewind(0);
      }
    }
  } else {
    FileStream file;
    if (!file.Open(name, false, true)) {
      LogAt(kLogSource, __LINE__, "Unable to open file: ", name);
      buffer->Unlock(part, bytes, part2, bytes2);
      return false;
    }
    // 0 means "at the beginning". It can't be a real sample position, since the header comes
    // before the samples.
    if (streamPos == 0) streamPos = info.dataOffset;
    file.Seek(static_cast<int32_t>(streamPos), kSeekStart);
    if (!file.IsOk()) {
      LogAt(kLogSource, __LINE__, "Failed to seek in file: ", name);
      buffer->Unlock(part, bytes, part2, bytes2);
      return false;
    }
    // Never past the samples: what follows the data chunk is not sound.
    uint64_t dataEnd = static_cast<uint64_t>(info.dataOffset) + info.totalBytes;
    // With samples from 44 to 1000044 and halves of 352800, the third read starts at 705644 and
    // takes the last 294400 bytes. The next position would be past the end, so streamPos returns
    // to 0 and the track starts over.
    uint32_t n = streamPos < dataEnd ? static_cast<uint32_t>(std::min<uint64_t>(bytes, dataEnd - streamPos)) : 0;
    if (n) file.Read(part, n);
    file.IsOk();
    if (!loop) {
      uint64_t next = static_cast<uint64_t>(streamPos) + half;
      streamPos = next < dataEnd ? static_cast<uint32_t>(next) : 0;
    }
  }
  return UnlockRegion(part, bytes, part2, bytes2);
}

// Has to be called again and again during play, because each window below lasts one second; if
// none of the calls falls into it, that half plays its old samples again.
void SoundChannel::Refill(SoundInfo& info, uint32_t now) {
  elapsed = now - startTime;
  if (loop || !buffer) return;
  uint32_t status = 0, play = 0;
  if (platform::SoundFailed(buffer->GetStatus(&status)) || !(status & platform::bufstatus::Playing)) return;
  if (platform::SoundFailed(buffer->GetCurrentPosition(&play, nullptr))) return;
  uint64_t b = static_cast<uint64_t>(info.format.blockAlign) * info.format.samplesPerSec * 4;
  // A half is refilled while the other one is playing. With a buffer of 705600 bytes, positions
  // 176400 to 352799 load the second half and 529200 to 705599 the first. The flags keep further
  // calls in the same window from loading it twice.
  if ((play >= b / 4 && play < b / 2 && fillSecondHalf) || (play >= 3 * b / 4 && play < b && fillFirstHalf))
    StreamMusic(info);
}

void SoundChannel::SetVolume(int32_t volume) {
  if (buffer) buffer->SetVolume(VolumeToHundredthsDb(volume));
}

void SoundChannel::Play(const SoundInfo& info, uint32_t now) {
  if (!buffer) return;
  buffer->SetCurrentPosition(0);
  buffer->Play(music);
  startTime = now;
  uint64_t perSecond = static_cast<uint64_t>(info.format.blockAlign) * info.format.samplesPerSec;
  // Play time in milliseconds: 1000000 bytes at 176400 a second give 5668. The product is 64-bit
  // because it passes 32 bits from about 4.3 million bytes on. A rate of 0 gives 0.
  duration = perSecond ? static_cast<uint32_t>(static_cast<uint64_t>(info.totalBytes) * 1000 / perSecond) : 0;
  elapsed = 0;
}

// A missing buffer or a failed status query counts as not playing.
bool SoundChannel::IsPlaying() const {
  uint32_t status = 0;
  if (!buffer || platform::SoundFailed(buffer->GetStatus(&status))) return false;
  return (status & platform::bufstatus::Playing) != 0;
}

void SoundChannel::ReleaseBuffer() {
  if (!buffer) return;
  buffer->Release();
  // Cleared so that a second call does nothing and the other methods see that there is no buffer.
  buffer = nullptr;
}
