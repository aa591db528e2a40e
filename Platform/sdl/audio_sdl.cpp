// The SDL audio device: one stereo 16-bit stream at the mix rate, filled by the mixer.
#include <SDL.h>

#include "common/mixer.h"

namespace platform {
namespace {

// Opens the default audio device and lets SDL pull sound from the inherited mixer through a
// callback on SDL's own audio thread. The factory below hands out an object only once its device
// is running; a failed Open is undone by the destructor.
class SdlOutput : public detail::SoundOutput {
 public:
  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(kMixRate);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Zero allowed changes makes SDL convert whenever the hardware differs, so the callback can
    // rely on the format asked for.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  ~SdlOutput() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  static void SDLCALL Callback(void* self, Uint8* stream, int len) {
    auto* out = static_cast<SdlOutput*>(self);
    // A stereo frame is 2 channels of 2 bytes, so a 4096-byte buffer asks for 1024 frames.
    out->mixer.Mix(reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(len) / 4);
  }

  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
};

}  // namespace

namespace detail {
SoundOutput* OpenSdlOutput() {
  auto* out = new SdlOutput;
  if (!out->Open()) {
    delete out;
    return nullptr;
  }
  return out;
}
}  // namespace detail

}  // namespace platform
