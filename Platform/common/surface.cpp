// Software surfaces: lock, colour key, fill, blits and the lost state.
#include "platform/surface.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/blit.h"
#include "platform/display.h"

namespace platform {
namespace {

// Every live surface, so that a lost display can take them all at once.
struct Registry {
  // Guards the set below. Surfaces add themselves when constructed and remove themselves when
  // destroyed, so the set owns nothing.
  std::mutex mutex;
  std::set<Surface*> surfaces;
};
Registry& Live() {
  // Allocated once and not deleted, so a surface destroyed during program exit still finds its
  // registry.
  static Registry* r = new Registry;
  return *r;
}

// Right and bottom are exclusive, so a full 640x480 rectangle is {0, 0, 640, 480}. Empty
// rectangles pass; reversed ones do not.
bool Inside(const Rect& r, int w, int h) {
  return r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h && r.left <= r.right && r.top <= r.bottom;
}

// Rows padded to 16 bytes and then one spare block more.
int PitchFor(int width, PixelFormat f) { return ((width * BytesPerPixel(f) + 15) & ~15) + 16; }

}  // namespace

PixelMasks MasksOf(PixelFormat format) {
  switch (format) {
    case PixelFormat::Rgb565: return {16, 0xF800, 0x07E0, 0x001F};
    case PixelFormat::Rgb555: return {16, 0x7C00, 0x03E0, 0x001F};
    case PixelFormat::Xrgb8888: return {32, 0x00FF0000, 0x0000FF00, 0x000000FF};
  }
  // Reached for a value outside the cases above; the result is then value-initialized.
  return {};
}

// Negative sizes become zero. The pitch is worked out from width_, so width_ must stay declared
// ahead of pitch_ in the class. A row of 10 pixels at 2 bytes is 20 bytes, padded to 32, plus the
// spare 16: a pitch of 48.
Surface::Surface(int width, int height, PixelFormat format, Role role, uint32_t window)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pitch_(PitchFor(width_, format)),
      format_(format), role_(role), window_(window) {
  // A windowed or flipping primary only forwards pictures; it holds none itself.
  if (role_ == Role::Plain || role_ == Role::FlipBuffer) {
    // Widened before multiplying, so a large surface does not overflow int. A surface with no area
    // still gets one byte: a null data_ marks a surface that holds no pixels, and the methods
    // below test for that. The trailing parentheses zero the memory.
    size_t bytes = static_cast<size_t>(pitch_) * static_cast<size_t>(height_);
    data_.reset(new uint8_t[bytes ? bytes : 1]());
  }
  std::lock_guard<std::mutex> lock(Live().mutex);
  Live().surfaces.insert(this);
}

// Built on demand for the current key and kept until runsValid_ is cleared. Callers check hasKey_
// first, because key_ means nothing before that.
const blit::OpaqueRuns& Surface::Runs() {
  if (!runs_) runs_ = std::make_unique<blit::OpaqueRuns>();
  if (!runsValid_) {
    blit::BuildOpaqueRuns(data_.get(), pitch_, width_, height_, BytesPerPixel(), key_, runs_.get());
    runsValid_ = true;
  }
  return *runs_;
}

const blit::AlphaRuns& Surface::TexelRuns() const {
  if (!texelRuns_) texelRuns_ = std::make_unique<blit::AlphaRuns>();
  if (!texelRunsValid_) {
    blit::BuildAlphaRuns(data_.get(), pitch_, width_, height_, texelRuns_.get());
    texelRunsValid_ = true;
  }
  return *texelRuns_;
}

Surface::~Surface() {
  // Must come while the pixels still exist: data_ is freed after this body ends. The pointer is
  // null for a primary that holds no pixels.
  ReclaimFrame(data_.get());
  std::lock_guard<std::mutex> lock(Live().mutex);
  Live().surfaces.erase(this);
}

// Loss is reported ahead of a lock or a held DC, so a caller learns that it must restore.
DisplayResult Surface::Busy() const {
  if (lost_) return DisplayResult::SurfaceLost;
  if (locked_ || dcHeld_) return DisplayResult::SurfaceBusy;
  return DisplayResult::Ok;
}

DisplayResult Surface::Lock(uint8_t** bits, int* pitch) {
  // Asked first, so a failure answer returns before any state has changed.
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::Lock); r != DisplayResult::Ok) return r;
  if (lost_) return DisplayResult::SurfaceLost;
  if (locked_) return DisplayResult::SurfaceBusy;
  if (!data_) return DisplayResult::CannotLockSurface;
  locked_ = true;
  // Called when the lock is taken, because the caller then writes through the raw pointer, where
  // the surface cannot see it.
  Writing();
  if (bits) *bits = data_.get();
  if (pitch) *pitch = pitch_;
  return DisplayResult::Ok;
}

// Loss is not tested here, so a caller whose surface was lost while locked can still release it.
DisplayResult Surface::Unlock() {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::Unlock); r != DisplayResult::Ok) return r;
  if (!locked_) return DisplayResult::NotLocked;
  locked_ = false;
  return DisplayResult::Ok;
}

DisplayResult Surface::SetColorKey(uint32_t key) {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::SetColorKey); r != DisplayResult::Ok) return r;
  // A 16-bit pixel can't match a wider key, so the upper half is dropped: 0x1F81F becomes 0xF81F.
  const uint32_t value = BytesPerPixel() == 2 ? (key & 0xFFFFu) : key;
  // Setting the same key again keeps the runs already built. The first key always invalidates
  // them, even if it equals the initial key_.
  if (!hasKey_ || value != key_) runsValid_ = false;
  hasKey_ = true;
  key_ = value;
  return DisplayResult::Ok;
}

DisplayResult Surface::GetDc() {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::GetDc); r != DisplayResult::Ok) return r;
  if (lost_) return DisplayResult::SurfaceLost;
  if (locked_ || !data_) return DisplayResult::CannotCreateDc;
  if (dcHeld_) return DisplayResult::DcAlreadyCreated;
  // From here Busy() refuses fills and blits involving this surface.
  dcHeld_ = true;
  return DisplayResult::Ok;
}

DisplayResult Surface::Fill(uint32_t value) {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::Fill); r != DisplayResult::Ok) return r;
  if (DisplayResult r = Busy(); r != DisplayResult::Ok) return r;
  if (!data_) return DisplayResult::InvalidObject;
  Writing();
  if (value == 0) {  // the erase of every frame: one pass over the rows and their padding
    std::memset(data_.get(), 0, static_cast<size_t>(pitch_) * static_cast<size_t>(height_));
    return DisplayResult::Ok;
  }
  if (BytesPerPixel() == 2)
    blit::Fill16(data_.get(), pitch_, width_, height_, static_cast<uint16_t>(value));
  else
    blit::Fill32(data_.get(), pitch_, width_, height_, value);
  return DisplayResult::Ok;
}

// The view borrows the pixels without copying, so it must not outlive the surface.
FrameView Surface::View() const {
  FrameView v;
  v.pixels = data_.get();
  v.width = width_;
  v.height = height_;
  v.pitch = pitch_;
  v.format = format_;
  v.reclaimed = true;  // every change of the pixels goes through Writing()
  return v;
}

DisplayResult Surface::Present(const Surface& src) {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::Present); r != DisplayResult::Ok) return r;
  // A clipper's window takes precedence over the one given at construction, and it is asked for at
  // each present.
  uint32_t window = clipper_ ? clipper_->Window() : window_;
  if (!CurrentPresenter().Present(window, src.View())) return DisplayResult::Generic;
  return DisplayResult::Ok;
}

DisplayResult Surface::Blt(const Rect* dstRect, Surface& src, const Rect* srcRect) {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::Blt); r != DisplayResult::Ok) return r;
  if (DisplayResult r = Busy(); r != DisplayResult::Ok) return r;
  if (DisplayResult r = src.Busy(); r != DisplayResult::Ok) return r;
  // A windowed primary accepts another format because the view carries the source's own format to
  // the presenter.
  if (src.format_ != format_ && role_ != Role::WindowedPrimary) return DisplayResult::InvalidPixelFormat;
  Rect s = srcRect ? *srcRect : Rect{0, 0, src.width_, src.height_};
  if (!Inside(s, src.width_, src.height_)) return DisplayResult::InvalidRect;
  if (role_ == Role::WindowedPrimary) {
    // The window shows the picture; the presenter scales it to the client area.
    if (s.left != 0 || s.top != 0 || s.right != src.width_ || s.bottom != src.height_)
      return DisplayResult::Unsupported;
    // The destination rectangle is not used on this path.
    return Present(src);
  }
  if (!data_) return DisplayResult::InvalidObject;
  Rect d = dstRect ? *dstRect : Rect{0, 0, width_, height_};
  if (!Inside(d, width_, height_)) return DisplayResult::InvalidRect;
  Writing();
  int bpp = BytesPerPixel();
  const uint8_t* sp = src.data_.get() + static_cast<ptrdiff_t>(s.top) * src.pitch_ + s.left * bpp;
  uint8_t* dp = data_.get() + static_cast<ptrdiff_t>(d.top) * pitch_ + d.left * bpp;
  // Equal sizes need no scaling and go row by row; this path applies no colour key.
  if (s.Width() == d.Width() && s.Height() == d.Height())
    blit::Copy(dp, pitch_, sp, src.pitch_, s.Width() * bpp, s.Height());
  else
    blit::Stretch(dp, pitch_, d.Width(), d.Height(), sp, src.pitch_, s.Width(), s.Height(), bpp);
  return DisplayResult::Ok;
}

DisplayResult Surface::BltFast(int x, int y, Surface& src, const Rect& srcRect, bool useKey) {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::BltFast); r != DisplayResult::Ok) return r;
  if (DisplayResult r = Busy(); r != DisplayResult::Ok) return r;
  if (DisplayResult r = src.Busy(); r != DisplayResult::Ok) return r;
  if (!data_ || !src.data_) return DisplayResult::InvalidObject;
  if (src.format_ != format_) return DisplayResult::InvalidPixelFormat;
  if (!Inside(srcRect, src.width_, src.height_)) return DisplayResult::InvalidRect;
  int w = srcRect.Width(), h = srcRect.Height();
  // Nothing is clipped. On a surface 640 wide, x = 600 with w = 41 ends at 641 and is refused.
  if (x < 0 || y < 0 || x + w > width_ || y + h > height_) return DisplayResult::InvalidRect;
  int bpp = BytesPerPixel();
  Writing();
  const uint8_t* sp = src.data_.get() + static_cast<ptrdiff_t>(srcRect.top) * src.pitch_ + srcRect.left * bpp;
  uint8_t* dp = data_.get() + static_cast<ptrdiff_t>(y) * pitch_ + x * bpp;
  // Runs() stands last because it may scan the whole source, and the earlier tests spare that
  // work. It also fills src.runs_, which the next line dereferences.
  if (useKey && src.hasKey_ && w > 0 && h > 0 && !blit::MaskedStores() && src.Runs().useful) {
    // The runs describe the whole source, so this call takes its base pointer and the rectangle's
    // edges rather than sp.
    blit::CopyRuns(dp, pitch_, src.data_.get(), src.pitch_, *src.runs_, srcRect.left, srcRect.top, srcRect.right,
                   srcRect.bottom, bpp);
  } else if (useKey && src.hasKey_) {
    if (bpp == 2)
      blit::Keyed16(dp, pitch_, sp, src.pitch_, w, h, static_cast<uint16_t>(src.key_));
    else
      blit::Keyed32(dp, pitch_, sp, src.pitch_, w, h, src.key_);
  } else {
    // Also taken when useKey is set but the source has no key: every pixel is copied.
    blit::Copy(dp, pitch_, sp, src.pitch_, w * bpp, h);
  }
  return DisplayResult::Ok;
}

DisplayResult Surface::GetAttachedBuffer(std::shared_ptr<Surface>* out) {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::GetAttachedBuffer); r != DisplayResult::Ok) return r;
  if (role_ != Role::FlipPrimary || !attached_) return DisplayResult::NotFound;
  *out = attached_;
  return DisplayResult::Ok;
}

// No buffers are exchanged: the attached surface is shown and remains the one to draw into.
DisplayResult Surface::Flip() {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::Flip); r != DisplayResult::Ok) return r;
  if (role_ != Role::FlipPrimary || !attached_) return DisplayResult::NotFlippable;
  if (lost_ || attached_->lost_) return DisplayResult::SurfaceLost;
  return Present(*attached_);
}

DisplayResult Surface::SetClipper(std::shared_ptr<Clipper> clipper) {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::SetClipper); r != DisplayResult::Ok) return r;
  // A null clipper sends later presents back to window_.
  clipper_ = std::move(clipper);
  return DisplayResult::Ok;
}

DisplayResult Surface::Restore() {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::Restore); r != DisplayResult::Ok) return r;
  // Clears the mark and leaves the pixels as they are. The attached buffer is restored along with
  // its primary; other surfaces need their own call.
  lost_ = false;
  if (attached_) attached_->lost_ = false;
  return DisplayResult::Ok;
}

DisplayResult Clipper::SetWindow(uint32_t window) {
  if (DisplayResult r = CheckDisplayFailure(DisplayOp::ClipperSetWindow); r != DisplayResult::Ok) return r;
  window_ = window;
  return DisplayResult::Ok;
}

void LoseAllSurfaces() {
  std::lock_guard<std::mutex> lock(Live().mutex);
  // Runs with the registry locked, so MarkLost must not create or destroy a surface: the mutex is
  // not recursive.
  for (Surface* s : Live().surfaces) s->MarkLost();
}

}  // namespace platform
