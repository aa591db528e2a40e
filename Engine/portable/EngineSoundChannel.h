// SoundChannel: one playing sound, its buffer, and how that buffer is filled.
#pragma once

#include <cstdint>
#include <string>

#include "EngineSound.h"
#include "platform/sound.h"

// A volume of 0..100 (clamped) as hundredths of a decibel: 100 is full level, 0 is -50 dB.
int32_t VolumeToHundredthsDb(int32_t volume);

struct SoundChannel {
  bool fillFirstHalf = false;   // streaming: the first half is to be filled next
  bool fillSecondHalf = false;  // streaming: the second half is to be filled next
  uint32_t streamPos = 0;       // streaming: byte position in the source of the next half
  bool music = false;
  bool loop = false;
  platform::SoundBuffer* buffer = nullptr;  // released when the channel is dropped
  std::string name;
  uint32_t duration = 0;  // ms, the whole sound
  uint32_t elapsed = 0;   // ms since the play started (music channels, by Update)
  uint32_t startTime = 0;

  // Fills the whole buffer with the sound (an Ogg sound is decoded from its start).
  bool DecodeSample(SoundInfo& info);
  // Fills the whole music buffer (loop) or its next half.
  bool StreamMusic(SoundInfo& info);
  // Music: notes the play time and refills the half that is not playing.
  void Refill(SoundInfo& info, uint32_t now);
  void SetVolume(int32_t volume);
  // From the start; music loops. Notes the start time and the play time.
  void Play(const SoundInfo& info, uint32_t now);
  bool IsPlaying() const;
  void ReleaseBuffer();

 private:
  bool LockRegion(uint32_t offset, uint32_t bytes, void** part, uint32_t* partBytes, void** part2,
                  uint32_t* part2Bytes);
  bool UnlockRegion(void* part, uint32_t partBytes, void* part2, uint32_t part2Bytes);
};
