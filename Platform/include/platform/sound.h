// The sound device: a primary buffer and secondary buffers mixed into one output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

// Every sound and media call answers with one of these codes; the numbers are the
// ones the game's error texts are keyed by.
using SoundResult = int32_t;
namespace sounderr {
constexpr SoundResult Ok = 0;
constexpr SoundResult Unsupported = static_cast<int32_t>(0x80004001u);
constexpr SoundResult NoInterface = static_cast<int32_t>(0x80004002u);
constexpr SoundResult Generic = static_cast<int32_t>(0x80004005u);
constexpr SoundResult NoAggregation = static_cast<int32_t>(0x80040110u);
constexpr SoundResult AccessDenied = static_cast<int32_t>(0x80070005u);
constexpr SoundResult OutOfMemory = static_cast<int32_t>(0x8007000Eu);
constexpr SoundResult InvalidParam = static_cast<int32_t>(0x80070057u);
constexpr SoundResult Allocated = static_cast<int32_t>(0x8878000Au);
constexpr SoundResult ControlUnavail = static_cast<int32_t>(0x8878001Eu);
constexpr SoundResult InvalidCall = static_cast<int32_t>(0x88780032u);
constexpr SoundResult PrioLevelNeeded = static_cast<int32_t>(0x88780046u);
constexpr SoundResult BadFormat = static_cast<int32_t>(0x88780064u);
constexpr SoundResult NoDriver = static_cast<int32_t>(0x88780078u);
constexpr SoundResult AlreadyInitialized = static_cast<int32_t>(0x88780082u);
constexpr SoundResult BufferLost = static_cast<int32_t>(0x88780096u);
constexpr SoundResult OtherAppHasPrio = static_cast<int32_t>(0x887800A0u);
constexpr SoundResult Uninitialized = static_cast<int32_t>(0x887800AAu);
}  // namespace sounderr

inline bool SoundFailed(SoundResult r) { return r < 0; }

// PCM format, laid out as the 16 bytes of a WAV "fmt " chunk.
struct WaveFormat {
  uint16_t formatTag = 0;  // 1 = PCM, the only one accepted
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};
static_assert(sizeof(WaveFormat) == 16);
constexpr uint16_t kWaveFormatPcm = 1;

// Capabilities asked of a buffer when it is created.
namespace bufcaps {
constexpr uint32_t PrimaryBuffer = 0x0001;
constexpr uint32_t CtrlFrequency = 0x0020;
constexpr uint32_t CtrlPan = 0x0040;
constexpr uint32_t CtrlVolume = 0x0080;
constexpr uint32_t CtrlPositionNotify = 0x0100;
constexpr uint32_t GetCurrentPosition2 = 0x10000;
constexpr uint32_t GlobalFocus = 0x8000;
}  // namespace bufcaps

// Buffer status bits.
namespace bufstatus {
constexpr uint32_t Playing = 0x1;
constexpr uint32_t Lost = 0x2;
constexpr uint32_t Looping = 0x4;
}  // namespace bufstatus

// Lock flags.
namespace buflock {
constexpr uint32_t FromWriteCursor = 0x1;
constexpr uint32_t EntireBuffer = 0x2;
}  // namespace buflock

// Cooperative levels.
namespace coop {
constexpr uint32_t Normal = 1;
constexpr uint32_t Priority = 2;
constexpr uint32_t Exclusive = 3;
constexpr uint32_t WritePrimary = 4;
}  // namespace coop

// Volumes are hundredths of a decibel of attenuation; pan attenuates one side.
constexpr int32_t kVolumeMin = -10000;
constexpr int32_t kVolumeMax = 0;
constexpr int32_t kPanLeft = -10000;
constexpr int32_t kPanCenter = 0;
constexpr int32_t kPanRight = 10000;
constexpr uint32_t kFrequencyOriginal = 0;
constexpr uint32_t kFrequencyMin = 100;
constexpr uint32_t kFrequencyMax = 200000;
constexpr uint32_t kBufferBytesMin = 4;
constexpr uint32_t kBufferBytesMax = 0x0FFFFFFF;

// The output every buffer is mixed into.
constexpr uint32_t kMixRate = 44100;

struct SoundBufferDesc {
  uint32_t flags = 0;
  uint32_t bufferBytes = 0;         // secondary buffers only
  const WaveFormat* format = nullptr;  // secondary buffers only
};

namespace detail {
struct Voice;
class SoundOutput;
}  // namespace detail

class SoundDevice;
void LoseAllSoundBuffers();

// One buffer of samples. The primary buffer stands for the output itself: its
// volume is the master volume and it holds no samples.
class SoundBuffer {
 public:
  // Frees the buffer (it stops at once). The pointer is dead afterwards.
  void Release();

  // Region [offset, offset + bytes) of the buffer, split in two where it wraps
  // around the end; a region that fits gives one part and a null second part.
  SoundResult Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                   uint32_t* bytes2, uint32_t flags = 0);
  SoundResult Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2);
  // A lost buffer refuses Lock and Play until it is restored; its samples are gone (silence).
  SoundResult Restore();

  SoundResult Play(bool looping);
  SoundResult Stop();
  SoundResult GetStatus(uint32_t* status);
  // Byte positions in the buffer's own format. The write cursor runs a little ahead.
  SoundResult GetCurrentPosition(uint32_t* play, uint32_t* write);
  SoundResult SetCurrentPosition(uint32_t play);

  SoundResult SetVolume(int32_t hundredthsDb);  // kVolumeMin..kVolumeMax
  SoundResult GetVolume(int32_t* hundredthsDb);
  SoundResult SetPan(int32_t pan);  // kPanLeft..kPanRight
  SoundResult GetPan(int32_t* pan);
  SoundResult SetFrequency(uint32_t hz);  // kFrequencyOriginal or kFrequencyMin..kFrequencyMax
  SoundResult GetFrequency(uint32_t* hz);
  // Primary buffer only: the format asked of the output (it mixes at kMixRate anyway).
  SoundResult SetFormat(const WaveFormat& format);
  SoundResult GetFormat(WaveFormat* format);

  uint32_t Bytes() const;

 private:
  friend class SoundDevice;
  friend void LoseAllSoundBuffers();
  SoundBuffer(SoundDevice* device, detail::Voice* voice) : device_(device), voice_(voice) {}
  ~SoundBuffer();
  bool IsPrimary() const;
  SoundDevice* device_;
  detail::Voice* voice_;  // the primary buffer's voice is never mixed
};

// The device. It is made first, then initialised; the output opens at Initialize
// (a machine without an audio device gets a silent output that keeps time).
class SoundDevice {
 public:
  SoundResult Initialize();
  SoundResult SetCooperativeLevel(uint32_t window, uint32_t level);
  SoundResult CreateSoundBuffer(const SoundBufferDesc& desc, SoundBuffer** out);
  // Frees the device and every buffer still made from it.
  void Release();

 private:
  friend SoundResult CreateSoundDevice(SoundDevice** out);
  SoundDevice() = default;
  ~SoundDevice();
  friend class SoundBuffer;
  friend void LoseAllSoundBuffers();
  detail::SoundOutput* output_ = nullptr;
  bool cooperative_ = false;
  std::vector<SoundBuffer*> buffers_;
};

// Makes a device object (not yet initialised).
SoundResult CreateSoundDevice(SoundDevice** out);

// --- Controls for tests (any backend; the headless one is where they matter) ---

// Operations that can be made to fail with a given code for the next COUNT calls.
enum class SoundOp {
  CreateDevice,
  Initialize,
  CooperativeLevel,
  CreatePrimary,
  CreateSecondary,
  Lock,
  Unlock,
  Play,
  GetStatus,
  GetPosition,
  SetPosition,
  SetVolume,
  SetFormat,
  Restore,
  CreateMediaGraph,
  QueryMediaControl,
  QueryMediaSeeking,
  QueryBasicAudio,
  RenderFile,
  MediaState,
  MediaPosition,
  MediaStopPosition,
  Count
};
void InjectSoundFailure(SoundOp op, SoundResult code, int count = 1);
void ClearSoundFailures();
// Consumes one injected failure of OP (used by the layer itself).
SoundResult TakeSoundFailure(SoundOp op);

// Every secondary buffer of every device becomes lost.
void LoseAllSoundBuffers();

// Headless: what the output mixed, as interleaved 16-bit stereo frames at kMixRate,
// since capture was started. Mixing follows the virtual clock: each sound call first
// mixes up to the clock's present time. With PLINKAR_SOUND_CAPTURE naming a file,
// the capture runs from the start and is written there as a WAV file when the
// device is released.
void StartSoundCapture();
void StopSoundCapture();
std::vector<int16_t> TakeSoundCapture();
// Brings the headless mixer up to the clock now (tests call it before looking).
void SyncSound();
// Number of sound devices alive and buffers playing (for tests).
int LiveSoundDevices();
int PlayingSoundBuffers();

// Gain factor of an attenuation in hundredths of a decibel: 10^(v / 2000).
double GainOfHundredthsDb(int32_t hundredthsDb);

}  // namespace platform

#pragma GCC visibility pop
