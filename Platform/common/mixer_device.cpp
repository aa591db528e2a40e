// The sound device and its buffers: the calls the game makes, checked and answered over the mixer.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include "common/mixer.h"

namespace platform {
namespace {

// Answers the game's sound calls by checking their arguments and changing voices that the shared
// mixer plays. A device claims the process's output in Initialize, and buffers can be made only
// after that. Each SoundBuffer owns one Voice, whose state is read and written under the mixer's
// lock, while the list of live devices has a lock of its own. Many calls first ask
// TakeSoundFailure for a planted error and return it before touching any state; this relies on Ok
// being zero.
std::mutex& RegistryLock() {
  static std::mutex* m = new std::mutex;
  return *m;
}
// Used under RegistryLock. The list is allocated once and not freed, so it stays usable while
// other static objects are destroyed at exit.
std::vector<SoundDevice*>& Devices() {
  static auto* v = new std::vector<SoundDevice*>;
  return *v;
}

// The frame size must agree with the other fields: 16-bit stereo needs a blockAlign of 2 * 16 / 8
// = 4. Later code divides by blockAlign, and this check keeps it from being zero.
bool FormatIsPlayable(const WaveFormat& f) {
  if (f.formatTag != kWaveFormatPcm) return false;
  if (f.channels != 1 && f.channels != 2) return false;
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16) return false;
  if (f.samplesPerSec < kFrequencyMin || f.samplesPerSec > kFrequencyMax) return false;
  return f.blockAlign == f.channels * f.bitsPerSample / 8;
}

// The write cursor runs this far ahead of the play cursor.
constexpr uint32_t kWriteLeadMs = 15;

}  // namespace

// --- SoundDevice ---

SoundResult CreateSoundDevice(SoundDevice** out) {
  if (!out) return sounderr::InvalidParam;
  *out = nullptr;
  if (SoundResult r = TakeSoundFailure(SoundOp::CreateDevice)) return r;
  auto* d = new (std::nothrow) SoundDevice;
  if (!d) return sounderr::OutOfMemory;
  std::lock_guard<std::mutex> lock(RegistryLock());
  Devices().push_back(d);
  *out = d;
  return sounderr::Ok;
}

int LiveSoundDevices() {
  std::lock_guard<std::mutex> lock(RegistryLock());
  return static_cast<int>(Devices().size());
}

// The buffers go first, because each one's destructor still uses output_ to reach the mixer. They
// are deleted directly and not through SoundBuffer::Release, which would erase from the list
// during the loop.
SoundDevice::~SoundDevice() {
  for (SoundBuffer* b : buffers_) delete b;
  buffers_.clear();
  if (output_) detail::ReleaseOutput();
}

// Leaves the registry before anything is destroyed, so LoseAllSoundBuffers cannot find a device
// that is half gone. The lock is dropped before the delete, which goes on to take the mixer's and
// the output's locks.
void SoundDevice::Release() {
  {
    std::lock_guard<std::mutex> lock(RegistryLock());
    auto& v = Devices();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  delete this;
}

SoundResult SoundDevice::Initialize() {
  if (SoundResult r = TakeSoundFailure(SoundOp::Initialize)) return r;
  if (output_) return sounderr::AlreadyInitialized;
  output_ = detail::AcquireOutput();
  return output_ ? sounderr::Ok : sounderr::NoDriver;
}

// The level itself is not kept, only that a valid one was set; CreateSoundBuffer asks for that
// before it makes a primary buffer.
SoundResult SoundDevice::SetCooperativeLevel(uint32_t window, uint32_t level) {
  if (SoundResult r = TakeSoundFailure(SoundOp::CooperativeLevel)) return r;
  if (!output_) return sounderr::Uninitialized;
  if (level < coop::Normal || level > coop::WritePrimary) return sounderr::InvalidParam;
  cooperative_ = true;
  return sounderr::Ok;
}

// A planted failure comes before the argument checks of its kind of buffer. The checks chain on r,
// so the first error found is the one returned, and the voice is deleted on that path.
SoundResult SoundDevice::CreateSoundBuffer(const SoundBufferDesc& desc, SoundBuffer** out) {
  if (!out) return sounderr::InvalidParam;
  *out = nullptr;
  if (!output_) return sounderr::Uninitialized;
  auto* v = new (std::nothrow) detail::Voice;
  if (!v) return sounderr::OutOfMemory;
  v->caps = desc.flags;
  if (desc.flags & bufcaps::PrimaryBuffer) {
    SoundResult r = TakeSoundFailure(SoundOp::CreatePrimary);
    if (!r && !cooperative_) r = sounderr::PrioLevelNeeded;
    if (!r && (desc.bufferBytes != 0 || desc.format)) r = sounderr::InvalidParam;
    if (r) {
      delete v;
      return r;
    }
    // The primary buffer has a format but no samples, and its voice is not added to the mixer. It
    // stands for the mix as a whole: its volume becomes the master volume.
    v->format = WaveFormat{kWaveFormatPcm, 2, kMixRate, kMixRate * 4, 4, 16};
  } else {
    SoundResult r = TakeSoundFailure(SoundOp::CreateSecondary);
    if (!r && !desc.format) r = sounderr::InvalidParam;
    if (!r && !FormatIsPlayable(*desc.format)) r = sounderr::BadFormat;
    if (!r && (desc.bufferBytes < kBufferBytesMin || desc.bufferBytes > kBufferBytesMax ||
               desc.bufferBytes < desc.format->blockAlign))
      r = sounderr::InvalidParam;
    if (!r) {
      v->format = *desc.format;
      try {
        // Silence is 0x80 for 8-bit samples, which are unsigned around 128, and 0 for signed
        // 16-bit ones.
        v->data.assign(desc.bufferBytes, desc.format->bitsPerSample == 8 ? 0x80 : 0);
      } catch (const std::bad_alloc&) {
        r = sounderr::OutOfMemory;
      }
      // Whole frames only: 1002 bytes of 4-byte frames give 250.
      v->frames = desc.bufferBytes / desc.format->blockAlign;
    }
    if (r) {
      delete v;
      return r;
    }
    // The voice joins the mixer only once it is filled in. The mixer holds a bare pointer; the
    // SoundBuffer made below owns the voice and deletes it.
    std::lock_guard<std::mutex> lock(output_->mixer.Lock());
    output_->mixer.Add(v);
  }
  auto* b = new SoundBuffer(this, v);
  buffers_.push_back(b);
  *out = b;
  return sounderr::Ok;
}

// --- SoundBuffer ---

SoundBuffer::~SoundBuffer() {
  device_->output_->Sync();  // what it played up to now belongs to the mix
  detail::Mixer& m = device_->output_->mixer;
  {
    // The voice must leave the mixer under the lock before it is deleted, or a mix running on
    // another thread could still read it.
    std::lock_guard<std::mutex> lock(m.Lock());
    m.Remove(voice_);
  }
  delete voice_;
}

bool SoundBuffer::IsPrimary() const { return (voice_->caps & bufcaps::PrimaryBuffer) != 0; }

// Takes itself off the device's list first, so that ~SoundDevice does not delete it a second time.
void SoundBuffer::Release() {
  auto& list = device_->buffers_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  delete this;
}

uint32_t SoundBuffer::Bytes() const { return static_cast<uint32_t>(voice_->data.size()); }

// Sync must come before the lock: bringing the mix up to date can call Mix or Advance, which take
// the same non-recursive mutex. The macro declares output, lock and v in the caller's scope, so
// the lock is held until that scope ends.
#define SOUND_BUFFER_LOCKED()              \
  detail::SoundOutput* output = device_->output_; \
  output->Sync();                          \
  std::lock_guard<std::mutex> lock(output->mixer.Lock()); \
  detail::Voice& v = *voice_

// Hands out pointers straight into the voice's samples, as two parts when the range runs past the
// end. With 1000 bytes, offset 900 and 300 bytes asked, part 1 is the last 100 bytes and part 2
// the first 200.
SoundResult SoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1,
                              void** part2, uint32_t* bytes2, uint32_t flags) {
  if (!part1 || !bytes1) return sounderr::InvalidParam;
  *part1 = nullptr;
  *bytes1 = 0;
  if (part2) *part2 = nullptr;
  if (bytes2) *bytes2 = 0;
  if (SoundResult r = TakeSoundFailure(SoundOp::Lock)) return r;
  SOUND_BUFFER_LOCKED();
  if (IsPrimary()) return sounderr::InvalidCall;
  if (v.lost) return sounderr::BufferLost;
  uint32_t size = static_cast<uint32_t>(v.data.size());
  if (flags & buflock::EntireBuffer) {
    offset = 0;
    bytes = size;
  } else if (flags & buflock::FromWriteCursor) {
    // The upper half of pos is the whole frame number. The lead is added only while playing and
    // follows the format's own rate, not SetFrequency: 16000 Hz 16-bit stereo gives 4 * 16000 * 15
    // / 1000 = 960 bytes.
    uint64_t play = (v.pos >> 32) * v.format.blockAlign;
    uint64_t lead = static_cast<uint64_t>(v.format.blockAlign) * v.format.samplesPerSec * kWriteLeadMs / 1000;
    offset = static_cast<uint32_t>((play + (v.playing ? lead : 0)) % size);
  }
  if (bytes == 0 || bytes > size || offset >= size) return sounderr::InvalidParam;
  uint32_t first = std::min(bytes, size - offset);
  *part1 = v.data.data() + offset;
  *bytes1 = first;
  if (first < bytes) {
    if (!part2 || !bytes2) return sounderr::InvalidParam;
    *part2 = v.data.data();
    *bytes2 = bytes - first;
  }
  return sounderr::Ok;
}

// Nothing is copied back, since Lock gave out the samples themselves; the call only checks that
// both parts lie inside the buffer. A null part is accepted with zero bytes.
SoundResult SoundBuffer::Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) {
  if (SoundResult r = TakeSoundFailure(SoundOp::Unlock)) return r;
  SOUND_BUFFER_LOCKED();
  auto inside = [&](void* p, uint32_t n) {
    if (!p) return n == 0;
    auto* b = static_cast<uint8_t*>(p);
    return b >= v.data.data() && b + n <= v.data.data() + v.data.size();
  };
  if (IsPrimary() || !inside(part1, bytes1) || !inside(part2, bytes2)) return sounderr::InvalidParam;
  return sounderr::Ok;
}

// Refills a lost buffer with silence, so the caller has to write its samples again. Playback stays
// stopped until the next Play. A buffer that was not lost keeps its contents.
SoundResult SoundBuffer::Restore() {
  if (SoundResult r = TakeSoundFailure(SoundOp::Restore)) return r;
  SOUND_BUFFER_LOCKED();
  if (v.lost) {
    std::fill(v.data.begin(), v.data.end(), v.format.bitsPerSample == 8 ? 0x80 : 0);
    v.lost = false;
  }
  return sounderr::Ok;
}

// The position is left alone, so a stopped buffer goes on from where it was. On a buffer already
// playing, this only changes whether it loops.
SoundResult SoundBuffer::Play(bool looping) {
  if (SoundResult r = TakeSoundFailure(SoundOp::Play)) return r;
  SOUND_BUFFER_LOCKED();
  if (v.lost) return sounderr::BufferLost;
  if (IsPrimary() && !looping) return sounderr::InvalidParam;
  v.looping = looping;
  v.playing = true;
  return sounderr::Ok;
}

SoundResult SoundBuffer::Stop() {
  SOUND_BUFFER_LOCKED();
  v.playing = false;
  return sounderr::Ok;
}

SoundResult SoundBuffer::GetStatus(uint32_t* status) {
  if (!status) return sounderr::InvalidParam;
  *status = 0;
  if (SoundResult r = TakeSoundFailure(SoundOp::GetStatus)) return r;
  SOUND_BUFFER_LOCKED();
  if (v.playing) *status |= bufstatus::Playing;
  // Stop leaves looping set, so it is reported only together with playing.
  if (v.playing && v.looping) *status |= bufstatus::Looping;
  if (v.lost) *status |= bufstatus::Lost;
  return sounderr::Ok;
}

SoundResult SoundBuffer::GetCurrentPosition(uint32_t* play, uint32_t* write) {
  if (play) *play = 0;
  if (write) *write = 0;
  if (SoundResult r = TakeSoundFailure(SoundOp::GetPosition)) return r;
  SOUND_BUFFER_LOCKED();
  // The primary buffer has no data, so this return also keeps the modulo below from dividing by
  // zero.
  if (IsPrimary()) return sounderr::Ok;
  uint64_t size = v.data.size();
  uint64_t p = (v.pos >> 32) * v.format.blockAlign;
  uint64_t lead = static_cast<uint64_t>(v.format.blockAlign) * v.format.samplesPerSec * kWriteLeadMs / 1000;
  if (play) *play = static_cast<uint32_t>(p % size);
  if (write) *write = static_cast<uint32_t>((p + (v.playing ? lead : 0)) % size);
  return sounderr::Ok;
}

SoundResult SoundBuffer::SetCurrentPosition(uint32_t play) {
  if (SoundResult r = TakeSoundFailure(SoundOp::SetPosition)) return r;
  SOUND_BUFFER_LOCKED();
  if (IsPrimary()) return sounderr::InvalidCall;
  if (play >= v.data.size()) return sounderr::InvalidParam;
  // Rounds down to a whole frame and clears the fraction: byte 1003 of 4-byte frames becomes frame
  // 250, which reads back as byte 1000.
  v.pos = static_cast<uint64_t>(play / v.format.blockAlign) << 32;
  return sounderr::Ok;
}

// The primary buffer needs no CtrlVolume flag. Its value goes to the mixer's master volume, which
// every device on the shared output has in common; other buffers get new gains from their volume
// and pan.
SoundResult SoundBuffer::SetVolume(int32_t hundredthsDb) {
  if (SoundResult r = TakeSoundFailure(SoundOp::SetVolume)) return r;
  SOUND_BUFFER_LOCKED();
  if (!IsPrimary() && !(v.caps & bufcaps::CtrlVolume)) return sounderr::ControlUnavail;
  if (hundredthsDb < kVolumeMin || hundredthsDb > kVolumeMax) return sounderr::InvalidParam;
  v.volume = hundredthsDb;
  if (IsPrimary())
    output->mixer.masterVolume = hundredthsDb;
  else
    detail::UpdateGains(v);
  return sounderr::Ok;
}

SoundResult SoundBuffer::GetVolume(int32_t* hundredthsDb) {
  if (!hundredthsDb) return sounderr::InvalidParam;
  SOUND_BUFFER_LOCKED();
  if (!IsPrimary() && !(v.caps & bufcaps::CtrlVolume)) return sounderr::ControlUnavail;
  *hundredthsDb = v.volume;
  return sounderr::Ok;
}

SoundResult SoundBuffer::SetPan(int32_t pan) {
  SOUND_BUFFER_LOCKED();
  if (IsPrimary() || !(v.caps & bufcaps::CtrlPan)) return sounderr::ControlUnavail;
  if (pan < kPanLeft || pan > kPanRight) return sounderr::InvalidParam;
  v.pan = pan;
  detail::UpdateGains(v);
  return sounderr::Ok;
}

SoundResult SoundBuffer::GetPan(int32_t* pan) {
  if (!pan) return sounderr::InvalidParam;
  SOUND_BUFFER_LOCKED();
  if (IsPrimary() || !(v.caps & bufcaps::CtrlPan)) return sounderr::ControlUnavail;
  *pan = v.pan;
  return sounderr::Ok;
}

SoundResult SoundBuffer::SetFrequency(uint32_t hz) {
  SOUND_BUFFER_LOCKED();
  if (IsPrimary() || !(v.caps & bufcaps::CtrlFrequency)) return sounderr::ControlUnavail;
  if (hz != kFrequencyOriginal && (hz < kFrequencyMin || hz > kFrequencyMax)) return sounderr::InvalidParam;
  v.frequency = hz;
  return sounderr::Ok;
}

SoundResult SoundBuffer::GetFrequency(uint32_t* hz) {
  if (!hz) return sounderr::InvalidParam;
  SOUND_BUFFER_LOCKED();
  if (IsPrimary() || !(v.caps & bufcaps::CtrlFrequency)) return sounderr::ControlUnavail;
  *hz = v.Rate();
  return sounderr::Ok;
}

// Only the primary buffer takes a format, and GetFormat gives it back. Voices still step against
// kMixRate whatever is set here.
SoundResult SoundBuffer::SetFormat(const WaveFormat& format) {
  if (SoundResult r = TakeSoundFailure(SoundOp::SetFormat)) return r;
  SOUND_BUFFER_LOCKED();
  if (!IsPrimary()) return sounderr::InvalidCall;
  if (!FormatIsPlayable(format)) return sounderr::BadFormat;
  v.format = format;
  return sounderr::Ok;
}

SoundResult SoundBuffer::GetFormat(WaveFormat* format) {
  if (!format) return sounderr::InvalidParam;
  SOUND_BUFFER_LOCKED();
  *format = v.format;
  return sounderr::Ok;
}

// Takes the registry lock and then each mixer's lock; code that needs both must keep this order or
// risk a deadlock. Lost buffers refuse Lock and Play until Restore.
void LoseAllSoundBuffers() {
  std::lock_guard<std::mutex> reg(RegistryLock());
  for (SoundDevice* d : Devices()) {
    if (!d->output_) continue;
    std::lock_guard<std::mutex> lock(d->output_->mixer.Lock());
    for (SoundBuffer* b : d->buffers_) {
      if (b->IsPrimary()) continue;
      b->voice_->lost = true;
      b->voice_->playing = false;
    }
  }
}

}  // namespace platform
