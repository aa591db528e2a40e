// EngineDSound: start-up of the device, the sound cache, the channels, music and its list.
#include "EngineDSound.h"

#include "EngineErrors.h"
#include "EngineFrameClock.h"
#include "EngineLog.h"
#include "EnginePaths.h"
#include "platform/paths.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Engine\\x86\\EngineDSound";

EngineDSound* gSound = nullptr;

namespace {
void Log(int line, const std::string& text, const std::string& extra = "") { LogAt(kLogSource, line, text, extra); }
}  // namespace

// The texts are string literals, so the returned pointer stays valid for the life of the program
// and the caller frees nothing. A code with no case of its own gets the default text, so the
// result is never null.
const char* DSoundErrorText(platform::SoundResult result) {
  using namespace platform::sounderr;
  switch (result) {
    case Ok: return "The request completed successfully.";
    case Unsupported: return "The function called is not supported at this time.";
    case NoInterface: return "The requested COM interface is not available.";
    case Generic: return "An undetermined error occurred inside the DirectSound subsystem.";
    case NoAggregation: return "The object does not support aggregation.";
    case AccessDenied: return "The request failed because access was denied.";
    case OutOfMemory:
      return "The DirectSound subsystem could not allocate sufficient memory to complete the caller's request.";
    case InvalidParam: return "An invalid parameter was passed to the returning function.";
    case Allocated:
      return "The request failed because resources, such as a priority level, were already in use by another caller.";
    case ControlUnavail: return "The buffer control (volume, pan, and so on) requested by the caller is not available.";
    case InvalidCall: return "This function is not valid for the current state of this object.";
    case PrioLevelNeeded: return "The caller does not have the priority level required for the function to succeed.";
    case BadFormat: return "The specified wave format is not supported.";
    case NoDriver: return "No sound driver is available for use.";
    case AlreadyInitialized: return "The object is already initialized.";
    case BufferLost: return "The buffer memory has been lost and must be restored.";
    case OtherAppHasPrio:
      return "Another application has a higher priority level, preventing this call from succeeding";
    case Uninitialized:
      return "The IDirectSound::Initialize method has not been called or has not been called successfully before "
             "other methods were called.";
    default: return "Unknown error.";
  }
}

// Up to the cooperative level, any failure logs a line and returns with enabled_ still false, and
// PlaySound, Update, the volume calls and the rest then do nothing. A device that was created but
// not initialized stays in directSound_ until Finalize releases it.
EngineDSound::EngineDSound(bool quiet, uint32_t window) : quiet_(quiet) {
  using namespace platform;
  if (!quiet_) {
    Log(__LINE__, "DirectSound initialization...");
    Log(__LINE__, ".. creating object instance");
  }
  SoundResult r = CreateSoundDevice(&directSound_);
  if (SoundFailed(r)) {
    Log(__LINE__, "Failed to create DirectSound object: ", DSoundErrorText(r));
    return;
  }
  if (!quiet_) {
    Log(__LINE__, "DirectSound created.");
    Log(__LINE__, ".. initialize instance");
  }
  r = directSound_->Initialize();
  if (SoundFailed(r)) {
    Log(__LINE__, "Failed to initialize DirectSound object: ", DSoundErrorText(r));
    return;
  }
  if (!quiet_) {
    Log(__LINE__, "Instance initialized.");
    Log(__LINE__, ".. setting coop level");
  }
  if (SoundFailed(directSound_->SetCooperativeLevel(window, coop::Priority))) {
    Log(__LINE__, "SetCooperativeLevel failed, close all apps that use DirectSound and try again.");
    return;
  }
  if (!quiet_) Log(__LINE__, "Set cooperative level.");
  // From here on the object counts as enabled. A primary buffer that cannot be made therefore ends
  // the process instead of leaving a silent engine, while a failed Play on it is only logged.
  enabled_ = true;
  if (!quiet_) Log(__LINE__, ".. creating primary buffer");

  SoundBufferDesc desc;
  desc.flags = bufcaps::PrimaryBuffer;
  if (SoundFailed(directSound_->CreateSoundBuffer(desc, &primaryBuffer_))) {
    Log(__LINE__, "CreateSoundBuffer (Primary) failed.");
    Log(__LINE__, "Unable to create DirectSound primary buffer.");
    FatalExit();
  }
  WaveFormat f;
  f.formatTag = kWaveFormatPcm;
  f.channels = 2;
  f.samplesPerSec = 44100;
  // The fields must agree with each other: 2 channels of 16 bits make 4 bytes a frame
  // (blockAlign), and 4 * 44100 is 176400 bytes a second.
  f.avgBytesPerSec = 176400;
  f.blockAlign = 4;
  f.bitsPerSample = 16;
  primaryBuffer_->SetFormat(f);
  if (SoundFailed(primaryBuffer_->Play(true))) Log(__LINE__, "Play (Primary) failed.");
  if (!quiet_) {
    Log(__LINE__, "Primary buffer created.");
    Log(__LINE__, "DirectSound initialized successful.");
  }
}

EngineDSound::~EngineDSound() { Finalize(); }

void EngineDSound::Finalize() {
  if (!quiet_) Log(__LINE__, "DirectSound finalization...");
  // StopAll returns at once when enabled_ is false, so it has to run before the flag is cleared
  // below. It also releases the channels' buffers while the device that made them still exists. A
  // second Finalize finds null pointers and a cleared flag, so the destructor can follow an
  // earlier explicit call.
  StopAll();
  if (primaryBuffer_) {
    primaryBuffer_->Release();
    primaryBuffer_ = nullptr;
  }
  if (directSound_) {
    directSound_->Release();
    directSound_ = nullptr;
  }
  enabled_ = false;
  if (!quiet_) Log(__LINE__, "DirectSound finalization done.");
}

void EngineDSound::PlaySound(const std::string& fileName, bool music, bool loop) {
  using namespace platform;
  if (!enabled_ || fileName.empty()) return;
  // Names come from data files and scripts: they stay inside the program folder. Leading
  // backslashes name the program folder itself, as for every other file of the game.
  size_t start = fileName.find_first_not_of('\\');
  // A name made only of backslashes gives npos and is refused. For \Data\a.wav the check sees
  // Data\a.wav, but the cache and the channel keep the name as it was passed, so the two spellings
  // make two cache entries.
  if (start == std::string::npos || !IsSafeRelativeName(std::string_view(fileName).substr(start))) return;
  // Missing or empty music is turned away here, before the running track is stopped, so that track
  // plays on.
  if (music && FileSize(fileName) <= 0) return;

  auto it = cache_.find(fileName);
  // LoadSound runs only on a miss, with the music and loop flags of that first call; later plays
  // of the same name share the entry. An entry with no buffer bytes is kept too, so such a file is
  // not loaded again until StopAll empties the cache.
  if (it == cache_.end()) it = cache_.emplace(fileName, LoadSound(fileName, music, loop)).first;
  SoundInfo& info = it->second;
  if (info.bufferBytes == 0) return;

  if (music) {
    // One track plays at a time. The old channel is only stopped here and stays in the list;
    // Update drops it when its status no longer says playing.
    for (SoundChannel& c : channels_)
      if (c.buffer && c.music && c.IsPlaying()) c.buffer->Stop();
  }

  SoundChannel channel;
  channel.music = music;
  channel.loop = loop;
  channel.name = fileName;
  if (music) {
    channel.fillFirstHalf = true;
    channel.fillSecondHalf = true;
    channel.streamPos = 0;
  }
  WaveFormat f;
  f.formatTag = kWaveFormatPcm;
  f.channels = info.format.channels;
  f.samplesPerSec = info.format.samplesPerSec;
  f.blockAlign = info.format.blockAlign;
  f.bitsPerSample = info.format.bitsPerSample;
  // The rate is derived from the loaded format: 16-bit mono at 22050 has a blockAlign of 2, which
  // gives 44100 bytes a second.
  f.avgBytesPerSec = f.blockAlign * f.samplesPerSec;
  SoundBufferDesc desc;
  desc.flags = bufcaps::GetCurrentPosition2 | bufcaps::GlobalFocus | bufcaps::CtrlPositionNotify |
               bufcaps::CtrlVolume | bufcaps::CtrlPan;
  desc.bufferBytes = info.bufferBytes;
  // The description only points at f, so f has to stay alive until CreateSoundBuffer has returned.
  desc.format = &f;
  if (SoundFailed(directSound_->CreateSoundBuffer(desc, &channel.buffer))) {
    Log(__LINE__, "Failed to create sound buffer.");
    return;
  }
  bool filled = music ? channel.StreamMusic(info) : channel.DecodeSample(info);
  if (!filled) {
    // This channel never gets into channels_, where Update or StopAll would find it, so its buffer
    // is released here.
    channel.ReleaseBuffer();
    return;
  }
  if (music) musicName_ = fileName;
  // The volume is set before Play so that the first samples are already heard at the right level.
  channel.SetVolume(music ? musicVolume_ : soundVolume_);
  channel.Play(info, FrameClock());
  channels_.push_back(std::move(channel));
}

void EngineDSound::Update() {
  if (!enabled_) return;
  // Mute lasts only until the next Update, so silence holds just as long as Update is not called.
  if (muted_) Unmute();
  uint32_t now = FrameClock();
  for (size_t i = 0; i < channels_.size();) {
    SoundChannel& c = channels_[i];
    if (c.music) {
      auto it = cache_.find(c.name);
      if (it != cache_.end()) c.Refill(it->second, now);
    }
    uint32_t status = 0;
    // A missing buffer or a failed status query counts as finished. After the erase the next
    // channel slides into slot i, so i is not advanced: with three channels, erasing slot 1 moves
    // the last one there, and it is looked at next.
    if (!c.buffer || platform::SoundFailed(c.buffer->GetStatus(&status)) ||
        !(status & platform::bufstatus::Playing)) {
      c.ReleaseBuffer();
      channels_.erase(channels_.begin() + static_cast<ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

void EngineDSound::SetSoundVolume(uint32_t volume) {
  // Values above 100 are ignored, not clamped. The parameter is unsigned, so a negative number
  // passed by a caller arrives as a huge one and is refused as well.
  if (!enabled_ || volume > 100) return;
  soundVolume_ = static_cast<int32_t>(volume);
  for (SoundChannel& c : channels_)
    if (!c.music) c.SetVolume(soundVolume_);
}

void EngineDSound::SetMusicVolume(uint32_t volume) {
  if (!enabled_ || volume > 100) return;
  musicVolume_ = static_cast<int32_t>(volume);
  for (SoundChannel& c : channels_)
    if (c.music) c.SetVolume(musicVolume_);
}

void EngineDSound::Mute() {
  if (!enabled_) return;
  // The setters overwrite the stored levels, so these are saved and put back. With sound at 70 and
  // music at 40, the playing channels go to 0 while the fields hold 70 and 40 again, ready for
  // Unmute. A second Mute changes nothing.
  int32_t sound = soundVolume_, musicVolume = musicVolume_;
  SetSoundVolume(0);
  SetMusicVolume(0);
  soundVolume_ = sound;
  musicVolume_ = musicVolume;
  muted_ = true;
}

void EngineDSound::Unmute() {
  if (!enabled_) return;
  SetSoundVolume(static_cast<uint32_t>(soundVolume_));
  SetMusicVolume(static_cast<uint32_t>(musicVolume_));
  muted_ = false;
}

void EngineDSound::StopAll() {
  if (!enabled_) return;
  // Channels go before the cache, since music is refilled from cache entries while it plays. The
  // track index returns to -1, so PlayNextTrack starts from the first track again; the list itself
  // stays loaded and the volumes are kept.
  for (SoundChannel& c : channels_) {
    if (c.IsPlaying()) c.buffer->Stop();
    c.ReleaseBuffer();
  }
  channels_.clear();
  cache_.clear();  // frees the file bytes and closes the decoders
  trackIndex_ = -1;
  musicName_.clear();
}

// A silent engine does nothing at all: it reads no list and moves no track.
void EngineDSound::PlayNextTrack() {
  if (!enabled_) return;
  if (!musicListLoaded_) {
    musicList_.Load(kMusicList);
    musicListLoaded_ = true;
  }
  if (musicList_.Count() == 0) return;
  // With three tracks the index runs -1, 0, 1, 2, 0; with a single track it stays 0 and that track
  // starts over. The index moves even if PlaySound then refuses the file, so the next call goes on
  // to the following track.
  if (trackIndex_ < 0 || trackIndex_ >= static_cast<int32_t>(musicList_.Count()) - 1)
    trackIndex_ = 0;
  else
    ++trackIndex_;
  PlaySound(std::string(kMusicFolder) + musicList_.Get(static_cast<uint32_t>(trackIndex_)), true, true);
}

bool EngineDSound::IsMusicOver() {
  // -1 means that no list track was started, and cast to unsigned it would be a huge index. Music
  // started directly through PlaySound is not noticed here.
  if (trackIndex_ == -1) return false;
  std::string name = std::string(kMusicFolder) + musicList_.Get(static_cast<uint32_t>(trackIndex_));
  for (const SoundChannel& c : channels_)
    if (c.music && c.name == name) return c.duration < c.elapsed;
  return false;
}
