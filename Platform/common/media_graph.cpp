// The media graph: an MP3 file decoded by libmpg123 into a streaming voice of the mixer.
#include <mpg123.h>

#include <atomic>
#include <mutex>

#include "common/mixer.h"
#include "platform/media.h"
#include "platform/paths.h"

namespace platform {
namespace {

// Plays one MP3 file per graph. RenderFile opens and scans the file, then puts a voice on the
// shared output whose source decodes 16-bit frames on demand. The transport, seek and level calls
// change that voice under the mixer's lock, after a Sync. Query returns the same object with one
// more reference, and the Release that drops the last one deletes it. The UTF conversions at the
// end keep no state.
std::atomic<int> gLiveGraphs{0};

bool InitDecoderLibrary() {
  // A function static runs mpg123_init once, even with several threads, and remembers a failure
  // for good.
  static const bool ok = mpg123_init() == MPG123_OK;
  return ok;
}

// The decoder handle is borrowed: the graph owns it and must keep it open for as long as this
// source can be pulled.
class Mp3Source : public detail::VoiceSource {
 public:
  Mp3Source(mpg123_handle* mh, uint32_t blockAlign) : mh_(mh), align_(blockAlign) {}
  size_t Pull(uint8_t* dst, size_t frames) override {
    size_t want = frames * align_;
    size_t total = 0;
    // A read may end short on a frame boundary; keep asking until full or done.
    while (total < want) {
      size_t done = 0;
      int r = mpg123_read(mh_, dst + total, want - total, &done);
      total += done;
      // Such a read may deliver no bytes, so it must skip the test below, which would take it for
      // the end.
      if (r == MPG123_NEW_FORMAT) continue;  // the format is fixed at open; nothing changes
      // The bytes of the last read are already counted, so the end of the file gives a short frame
      // count, not a lost tail.
      if (r != MPG123_OK || done == 0) break;
    }
    return total / align_;
  }

 private:
  mpg123_handle* mh_;
  uint32_t align_;
};

}  // namespace

struct MediaGraph::Impl {
  mpg123_handle* mh = nullptr;
  detail::SoundOutput* output = nullptr;
  detail::Voice* voice = nullptr;
  Mp3Source* source = nullptr;
  int32_t state = mediastate::Stopped;
  int32_t volume = 0;
  int32_t balance = 0;
  uint32_t rate = 0;
  int64_t lengthFrames = 0;

  // The rate is 0 until a file is rendered, and the result is then 0. At 44100 Hz, 22050 frames
  // give half of kMediaUnitsPerSecond.
  int64_t FramesToUnits(uint64_t frames) const {
    return rate ? static_cast<int64_t>(frames * static_cast<uint64_t>(kMediaUnitsPerSecond) / rate) : 0;
  }
  void Sync() {
    if (output) output->Sync();
  }
};

MediaGraph::MediaGraph() : impl_(new Impl) { ++gLiveGraphs; }

// The voice leaves the mixer under the lock before it is deleted, and the inner scope gives the
// lock back before the output is released. The decoder goes after the source that borrows it.
MediaGraph::~MediaGraph() {
  if (impl_->output) {
    impl_->output->Sync();
    {
      std::lock_guard<std::mutex> lock(impl_->output->mixer.Lock());
      impl_->output->mixer.Remove(impl_->voice);
    }
    detail::ReleaseOutput();
  }
  delete impl_->voice;
  delete impl_->source;
  if (impl_->mh) {
    mpg123_close(impl_->mh);
    mpg123_delete(impl_->mh);
  }
  delete impl_;
  --gLiveGraphs;
}

int LiveMediaGraphs() { return gLiveGraphs.load(); }

SoundResult CreateMediaGraph(MediaGraph** out) {
  if (!out) return sounderr::InvalidParam;
  *out = nullptr;
  if (SoundResult r = TakeSoundFailure(SoundOp::CreateMediaGraph)) return r;
  *out = new MediaGraph;
  return sounderr::Ok;
}

SoundResult MediaGraph::Query(MediaFacet facet, MediaGraph** out) {
  if (!out) return sounderr::InvalidParam;
  *out = nullptr;
  // The facet only chooses which planned failure applies; any facet gets this same object.
  SoundOp op = facet == MediaFacet::Control   ? SoundOp::QueryMediaControl
               : facet == MediaFacet::Seeking ? SoundOp::QueryMediaSeeking
                                              : SoundOp::QueryBasicAudio;
  if (SoundResult r = TakeSoundFailure(op)) return r;
  ++refs_;
  *out = this;
  return sounderr::Ok;
}

void MediaGraph::Release() {
  if (--refs_ == 0) delete this;
}

SoundResult MediaGraph::RenderFile(const std::u16string& fileName) {
  if (SoundResult r = TakeSoundFailure(SoundOp::RenderFile)) return r;
  // A graph takes one file. A failed attempt leaves the handle null, so RenderFile can be tried
  // again.
  if (impl_->mh) return sounderr::InvalidCall;
  if (!InitDecoderLibrary()) return mediaerr::CannotRender;
  std::string path = ResolvePath(Utf16ToUtf8(fileName));
  if (fileName.empty() || !FileExists(path)) return mediaerr::FileNotFound;

  int err = 0;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) return sounderr::OutOfMemory;
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // All output formats are cleared, then only signed 16-bit is allowed, at each rate the library
  // knows. The two bytes per sample in the voice's format below depend on this.
  mpg123_format_none(mh);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  long rate = 0;
  int channels = 0, encoding = 0;
  // The order matters: the file must be open before its format can be read, and the scan goes
  // through the whole file so that the length below is not an estimate.
  if (mpg123_open(mh, path.c_str()) != MPG123_OK || mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK ||
      rate <= 0 || (channels != 1 && channels != 2) || mpg123_scan(mh) != MPG123_OK) {
    mpg123_delete(mh);
    return mediaerr::CannotRender;
  }
  off_t length = mpg123_length(mh);
  if (length <= 0) {
    mpg123_delete(mh);
    return mediaerr::CannotRender;
  }
  mpg123_seek(mh, 0, SEEK_SET);

  // No error is returned past this point, so the graph is never left half filled.
  impl_->mh = mh;
  impl_->rate = static_cast<uint32_t>(rate);
  impl_->lengthFrames = length;
  auto* v = new detail::Voice;
  // At 44100 Hz stereo this gives 176400 bytes per second and a block of 4 bytes.
  v->format = WaveFormat{kWaveFormatPcm, static_cast<uint16_t>(channels), static_cast<uint32_t>(rate),
                         static_cast<uint32_t>(rate * channels * 2), static_cast<uint16_t>(channels * 2), 16};
  v->caps = bufcaps::CtrlVolume | bufcaps::CtrlPan;
  // Levels set before the file was rendered were kept in the graph and take effect here.
  v->volume = impl_->volume;
  v->pan = impl_->balance;
  detail::UpdateGains(*v);
  impl_->source = new Mp3Source(mh, v->format.blockAlign);
  v->source = impl_->source;
  impl_->voice = v;
  impl_->output = detail::AcquireOutput();
  impl_->Sync();
  // The voice is complete before it is added, so the mixer can't meet one without a source or
  // format.
  std::lock_guard<std::mutex> lock(impl_->output->mixer.Lock());
  impl_->output->mixer.Add(v);
  return sounderr::Ok;
}

// Declares a variable named lock in the calling method, so it fits once per scope and holds the
// mixer until the method returns. Sync runs before the lock is taken. With no file rendered there
// is no output, and the lock stays empty.
#define MEDIA_LOCKED()                                        \
  impl_->Sync();                                              \
  std::unique_lock<std::mutex> lock;                          \
  if (impl_->output) lock = std::unique_lock<std::mutex>(impl_->output->mixer.Lock())

SoundResult MediaGraph::Run() {
  MEDIA_LOCKED();
  impl_->state = mediastate::Running;
  // A voice that has ended stays silent on Run until SetCurrentPosition clears the mark.
  if (impl_->voice) impl_->voice->playing = !impl_->voice->ended;
  return sounderr::Ok;
}

SoundResult MediaGraph::Pause() {
  MEDIA_LOCKED();
  impl_->state = mediastate::Paused;
  if (impl_->voice) impl_->voice->playing = false;
  return sounderr::Ok;
}

// The position is kept: a later Run goes on from where the sound stopped, as after Pause.
SoundResult MediaGraph::Stop() {
  MEDIA_LOCKED();
  impl_->state = mediastate::Stopped;
  if (impl_->voice) impl_->voice->playing = false;
  return sounderr::Ok;
}

SoundResult MediaGraph::GetState(uint32_t timeoutMs, int32_t* state) {
  if (!state) return sounderr::InvalidParam;
  *state = mediastate::Stopped;
  if (SoundResult r = TakeSoundFailure(SoundOp::MediaState)) return r;
  MEDIA_LOCKED();
  *state = impl_->state;
  return sounderr::Ok;
}

SoundResult MediaGraph::GetCurrentPosition(int64_t* position) {
  if (!position) return sounderr::InvalidParam;
  *position = 0;
  if (SoundResult r = TakeSoundFailure(SoundOp::MediaPosition)) return r;
  MEDIA_LOCKED();
  // With no file rendered the call still succeeds, with position 0.
  if (!impl_->voice) return sounderr::Ok;
  int64_t stop = impl_->FramesToUnits(static_cast<uint64_t>(impl_->lengthFrames));
  // At the end the position is the stop position exactly, whatever the estimate said.
  *position = impl_->voice->ended ? stop : std::min(stop, impl_->FramesToUnits(impl_->voice->framesPlayed));
  return sounderr::Ok;
}

SoundResult MediaGraph::GetStopPosition(int64_t* position) {
  if (!position) return sounderr::InvalidParam;
  *position = 0;
  if (SoundResult r = TakeSoundFailure(SoundOp::MediaStopPosition)) return r;
  MEDIA_LOCKED();
  *position = impl_->FramesToUnits(static_cast<uint64_t>(impl_->lengthFrames));
  return sounderr::Ok;
}

SoundResult MediaGraph::GetDuration(int64_t* duration) {
  if (!duration) return sounderr::InvalidParam;
  MEDIA_LOCKED();
  *duration = impl_->FramesToUnits(static_cast<uint64_t>(impl_->lengthFrames));
  return sounderr::Ok;
}

SoundResult MediaGraph::SetCurrentPosition(int64_t position) {
  MEDIA_LOCKED();
  if (!impl_->voice) return sounderr::InvalidCall;
  if (position < 0) return sounderr::InvalidParam;
  // The product of position and rate can exceed 64 bits, so it is taken in 128. Half a second at
  // 44100 Hz becomes frame 22050; a position past the end is held to the length.
  int64_t frame = static_cast<int64_t>(static_cast<unsigned __int128>(position) * impl_->rate / kMediaUnitsPerSecond);
  if (frame > impl_->lengthFrames) frame = impl_->lengthFrames;
  off_t at = mpg123_seek(impl_->mh, static_cast<off_t>(frame), SEEK_SET);
  if (at < 0) return sounderr::Generic;
  detail::Voice& v = *impl_->voice;
  // Sound decoded before the seek is dropped, and the window and the played count both move to the
  // frame the decoder really reached, so the position reads right at once.
  v.data.clear();
  v.windowStart = static_cast<uint64_t>(at);
  v.framesPlayed = v.windowStart;
  v.pos = 0;
  v.sourceDry = false;
  v.ended = false;
  // Reaching the end doesn't change the state, so seeking back in a graph that ran out while
  // Running starts the sound again without a new Run.
  v.playing = impl_->state == mediastate::Running;
  return sounderr::Ok;
}

// A value out of range is refused, not clamped. A valid one is stored even before a file is
// rendered.
SoundResult MediaGraph::PutVolume(int32_t volume) {
  if (volume < kVolumeMin || volume > kVolumeMax) return sounderr::InvalidParam;
  MEDIA_LOCKED();
  impl_->volume = volume;
  if (impl_->voice) {
    impl_->voice->volume = volume;
    detail::UpdateGains(*impl_->voice);
  }
  return sounderr::Ok;
}

SoundResult MediaGraph::GetVolume(int32_t* volume) {
  if (!volume) return sounderr::InvalidParam;
  *volume = impl_->volume;
  return sounderr::Ok;
}

SoundResult MediaGraph::PutBalance(int32_t balance) {
  if (balance < kPanLeft || balance > kPanRight) return sounderr::InvalidParam;
  MEDIA_LOCKED();
  impl_->balance = balance;
  if (impl_->voice) {
    impl_->voice->pan = balance;
    detail::UpdateGains(*impl_->voice);
  }
  return sounderr::Ok;
}

SoundResult MediaGraph::GetBalance(int32_t* balance) {
  if (!balance) return sounderr::InvalidParam;
  *balance = impl_->balance;
  return sounderr::Ok;
}

std::u16string Utf8ToUtf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    uint32_t c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow: 0xC3 one, 0xE2 two, 0xF0 three. A stray
    // continuation byte gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Also catches a sequence cut off by the end of the string. The extra 1 lets a plain character
    // in the last place through.
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (extra > 0) c &= (0x3F >> extra);
    bool bad = false;
    for (int k = 1; k <= extra; ++k) {
      unsigned char b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) bad = true;
      c = (c << 6) | (b & 0x3F);
    }
    // Only the lead byte is dropped, so the bytes after it are read afresh: 0xC3 followed by 'A'
    // gives U+FFFD and then 'A'.
    if (bad) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    i += static_cast<size_t>(extra) + 1;
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      // 0xD83D and 0xDE00 join to 0x1F600, and the extra step of i passes over the second half.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      // U+20AC becomes the bytes E2 82 AC.
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace platform
