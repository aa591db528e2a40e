// The software 3D device: scene bracket, states, textures, quads; the driver hooks; failures and records for tests.
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/blit.h"
#include "platform/quad.h"

namespace platform {
namespace {

// One planned failure for one operation: the next skip calls still succeed, then the following
// times calls return result. With times at 0 nothing is planned.
struct Injected {
  DisplayResult result = DisplayResult::Ok;
  int skip = 0;
  int times = 0;
};

// Cap on the quad record, so a long run can't grow it without end. Quads past it are still drawn,
// just not recorded.
constexpr size_t kRecordedQuads = 4096;

// Process-wide test state shared by every device. The mutex guards the plain fields; the two
// atomics let the draw path decide without it whether there is anything to lock for.
struct State3D {
  std::mutex mutex;
  Injected failures[static_cast<int>(Op3D::Count)];
  std::vector<TextureFormat> formats;
  bool formatsSet = false;
  std::vector<DrawnQuad> quads;
  // Read without the lock on every call: a frame's hundreds of quads take it only while a
  // failure is planned or the record has room.
  std::atomic<int> planned{0};
  // Mirrors quads.size() and is stored only with the mutex held, so DrawPrimitive can see a full
  // record without locking.
  std::atomic<size_t> recorded{0};
};

// A function-local static is built on first use, and thread-safely, so callers don't depend on the
// initialisation order of other globals.
State3D& S() {
  static State3D state;
  return state;
}

// Asked before an entry point does its work, so a planned failure leaves that call's state
// untouched. With skip 2 and times 1, the first two calls give Ok, the third gives the planned
// result and the fourth is Ok again.
DisplayResult Check(Op3D op) {
  State3D& s = S();
  if (s.planned.load(std::memory_order_acquire) == 0) return DisplayResult::Ok;
  std::lock_guard<std::mutex> lock(s.mutex);
  // The counters are changed under the lock, so concurrent calls can't use up the same planned
  // failure twice.
  Injected& f = s.failures[static_cast<int>(op)];
  if (f.times <= 0) return DisplayResult::Ok;
  if (f.skip > 0) {
    --f.skip;
    return DisplayResult::Ok;
  }
  --f.times;
  return f.result;
}

// The formats reported until a test sets its own, in this order: 32-bit with alpha, 16-bit
// 4-4-4-4, then 16-bit 5-6-5 without alpha. Order matters because a visitor may stop at the first
// one it accepts.
std::vector<TextureFormat> DefaultFormats() {
  TextureFormat a4;
  a4.flags = kFormatRgb | kFormatAlphaPixels;
  a4.bitCount = 16;
  a4.alphaMask = 0xF000; a4.redMask = 0x0F00; a4.greenMask = 0x00F0; a4.blueMask = 0x000F;
  TextureFormat r5;
  r5.flags = kFormatRgb;
  r5.bitCount = 16;
  r5.redMask = 0xF800; r5.greenMask = 0x07E0; r5.blueMask = 0x001F;
  return {ArgbTextureFormat(), a4, r5};
}

// Stands for the driver library; any non-null value would do.
int gDriverToken = 0;

}  // namespace

void* LoadDisplayDriver(const std::string& name) {
  if (Check(Op3D::DriverLoad) != DisplayResult::Ok) return nullptr;
  (void)name;
  return &gDriverToken;
}

// The name must match exactly. A planned DriverEntry failure is used up only by a call that would
// otherwise succeed, since the arguments are tested first.
CreateDisplayFunction DisplayDriverEntry(void* driver, const std::string& entryName) {
  if (!driver || entryName != "DirectDrawCreateEx") return nullptr;
  if (Check(Op3D::DriverEntry) != DisplayResult::Ok) return nullptr;
  return &Display::Create;
}

// The handle is the address of a static, so there is nothing to release.
void FreeDisplayDriver(void*) {}

DisplayResult QueryDeviceIdentifier(Display&, DeviceIdentifier* out) {
  if (DisplayResult r = Check(Op3D::DeviceIdentifier); r != DisplayResult::Ok) return r;
  if (!out) return DisplayResult::InvalidParams;
  std::strncpy(out->driver, "software", sizeof(out->driver) - 1);
  std::strncpy(out->description, "Software quad device", sizeof(out->description) - 1);
  return DisplayResult::Ok;
}

// Textures are made 32-bit whatever formats were enumerated; the rasteriser reads the top byte of
// each texel as its alpha.
DisplayResult CreateTexture(Display&, int width, int height, std::shared_ptr<Surface>* out) {
  if (DisplayResult r = Check(Op3D::CreateTexture); r != DisplayResult::Ok) return r;
  if (width <= 0 || height <= 0 || !out) return DisplayResult::InvalidParams;
  *out = std::make_shared<Surface>(width, height, PixelFormat::Xrgb8888);
  return DisplayResult::Ok;
}

DisplayResult Direct3D::Create(Display&, std::unique_ptr<Direct3D>* out) {
  if (DisplayResult r = Check(Op3D::QueryDirect3D); r != DisplayResult::Ok) return r;
  *out = std::make_unique<Direct3D>();
  return DisplayResult::Ok;
}

DisplayResult Direct3D::CreateDevice(std::shared_ptr<Surface> target, std::unique_ptr<Device3D>* out) {
  if (DisplayResult r = Check(Op3D::CreateDevice); r != DisplayResult::Ok) return r;
  // The Device3D constructor dereferences the target at once, so null has to be stopped here.
  if (!target) return DisplayResult::InvalidParams;
  *out = std::make_unique<Device3D>(std::move(target));
  return DisplayResult::Ok;
}

DisplayResult Direct3D::EnumTextureFormats(const std::function<bool(const TextureFormat&)>& visit) {
  if (DisplayResult r = Check(Op3D::EnumTextureFormats); r != DisplayResult::Ok) return r;
  std::vector<TextureFormat> formats;
  {
    // The list is copied under the lock and visited after it is released, so a visitor may call
    // functions here that take the same mutex without deadlocking.
    std::lock_guard<std::mutex> lock(S().mutex);
    formats = S().formatsSet ? S().formats : DefaultFormats();
  }
  for (const TextureFormat& f : formats)
    if (!visit(f)) break;
  return DisplayResult::Ok;
}

// The parameter has been moved from by the time the body runs, so the size is read through
// target_. The viewport starts as the whole target.
Device3D::Device3D(std::shared_ptr<Surface> target) : target_(std::move(target)) {
  viewport_.width = target_->Width();
  viewport_.height = target_->Height();
  // One and Zero make an enabled blend a plain replacement until the caller picks factors. Colour
  // starts multiplied by the vertex colour, while alpha comes from the texture alone until AlphaOp
  // is set to modulate.
  states_[static_cast<int>(RenderState::SrcBlend)] = static_cast<uint32_t>(Blend::One);
  states_[static_cast<int>(RenderState::DestBlend)] = static_cast<uint32_t>(Blend::Zero);
  stage0_[static_cast<int>(StageState::ColorOp)] = kOpModulate;
  stage0_[static_cast<int>(StageState::AlphaOp)] = kOpSelectArg1;
}

DisplayResult Device3D::SetViewport(const Viewport& viewport) {
  if (DisplayResult r = Check(Op3D::SetViewport); r != DisplayResult::Ok) return r;
  // Clear writes through the viewport without clipping, so it must lie wholly inside the target. A
  // refused viewport leaves the previous one in force.
  if (viewport.width <= 0 || viewport.height <= 0 || viewport.x < 0 || viewport.y < 0 ||
      viewport.x + viewport.width > target_->Width() || viewport.y + viewport.height > target_->Height())
    return DisplayResult::InvalidParams;
  viewport_ = viewport;
  return DisplayResult::Ok;
}

// Scenes don't nest: a second begin is refused until EndScene. A lost target leaves the scene
// closed.
DisplayResult Device3D::BeginScene() {
  if (DisplayResult r = Check(Op3D::BeginScene); r != DisplayResult::Ok) return r;
  if (inScene_) return DisplayResult::Generic;
  if (target_->IsLost()) return DisplayResult::SurfaceLost;
  inScene_ = true;
  return DisplayResult::Ok;
}

// Loss of the target isn't tested, so a scene whose surface was lost midway can still be closed. A
// planned failure returns before the flag changes and leaves the scene open.
DisplayResult Device3D::EndScene() {
  if (DisplayResult r = Check(Op3D::EndScene); r != DisplayResult::Ok) return r;
  if (!inScene_) return DisplayResult::Generic;
  inScene_ = false;
  return DisplayResult::Ok;
}

// Fills only the viewport and works outside a scene too; the depth and flags arguments are
// ignored.
DisplayResult Device3D::Clear(uint32_t colour, float, uint32_t) {
  if (DisplayResult r = Check(Op3D::Clear); r != DisplayResult::Ok) return r;
  if (target_->IsLost()) return DisplayResult::SurfaceLost;
  Surface& t = *target_;
  // The colour in the target's format once, then the viewport's rows as fills.
  uint8_t* origin = t.Data() + static_cast<intptr_t>(viewport_.y) * t.Pitch() + viewport_.x * t.BytesPerPixel();
  if (t.Format() == PixelFormat::Xrgb8888) {
    blit::Fill32(origin, t.Pitch(), viewport_.width, viewport_.height, colour);
  } else {
    // Narrowing drops each channel's low bits. Colour 0xFF8040 gives 31, 32, 8 and so 0xFC08 in
    // 5-6-5, or 31, 16, 8 and so 0x7E08 in 5-5-5.
    const uint32_t r = (colour >> 16) & 255, g = (colour >> 8) & 255, b = colour & 255;
    const uint16_t v = t.Format() == PixelFormat::Rgb565
                           ? static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))
                           : static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
    blit::Fill16(origin, t.Pitch(), viewport_.width, viewport_.height, v);
  }
  return DisplayResult::Ok;
}

DisplayResult Device3D::SetRenderState(RenderState state, uint32_t value) {
  if (DisplayResult r = Check(Op3D::SetRenderState); r != DisplayResult::Ok) return r;
  if (state == RenderState::Count) return DisplayResult::InvalidParams;
  // The value is stored as given and interpreted only when a quad is drawn; a blend factor the
  // rasteriser doesn't know counts as zero there.
  states_[static_cast<int>(state)] = value;
  return DisplayResult::Ok;
}

DisplayResult Device3D::SetTextureStageState(int stage, StageState state, uint32_t value) {
  if (DisplayResult r = Check(Op3D::SetTextureStageState); r != DisplayResult::Ok) return r;
  if (stage != 0 || state == StageState::Count) return DisplayResult::InvalidParams;
  stage0_[static_cast<int>(state)] = value;
  return DisplayResult::Ok;
}

// A null texture unbinds the current one. The device shares ownership, so a bound texture outlives
// the caller's own pointer.
DisplayResult Device3D::SetTexture(int stage, std::shared_ptr<Surface> texture) {
  if (DisplayResult r = Check(Op3D::SetTexture); r != DisplayResult::Ok) return r;
  if (stage != 0) return DisplayResult::InvalidParams;
  if (texture && texture->Format() != PixelFormat::Xrgb8888) return DisplayResult::InvalidPixelFormat;
  texture_ = std::move(texture);
  return DisplayResult::Ok;
}

DisplayResult Device3D::DrawPrimitive(Primitive primitive, const QuadVertex* v, int count) {
  if (DisplayResult r = Check(Op3D::DrawPrimitive); r != DisplayResult::Ok) return r;
  if (primitive != Primitive::TriangleStrip || count != 4 || !v) return DisplayResult::InvalidParams;
  if (!inScene_) return DisplayResult::Generic;
  // Top-left, bottom-left, top-right, bottom-right of an axis-aligned rectangle,
  // textured from (0, 0) to (1, 1).
  if (v[0].x != v[1].x || v[2].x != v[3].x || v[0].y != v[2].y || v[1].y != v[3].y ||
      v[0].u != 0.0f || v[0].v != 0.0f || v[3].u != 1.0f || v[3].v != 1.0f)
    return DisplayResult::InvalidParams;
  // Written as a negated less-than because comparisons with a NaN are false, so a NaN fails the
  // test too. The bound also keeps the rounded values well within int.
  for (int i = 0; i < 4; ++i)  // far outside any screen (or not a number): refused before rounding
    if (!(std::fabs(v[i].x) < 1.0e6f && std::fabs(v[i].y) < 1.0e6f)) return DisplayResult::InvalidParams;
  if (target_->IsLost() || (texture_ && texture_->IsLost())) return DisplayResult::SurfaceLost;
  // Both edges are rounded and the size is their difference, so quads sharing an edge meet without
  // a gap or overlap. Edges at 10.4 and 20.6 give x 10 and width 11, where rounding the width of
  // 10.2 alone would give 10.
  const int x = static_cast<int>(std::lround(v[0].x)), y = static_cast<int>(std::lround(v[0].y));
  const int w = static_cast<int>(std::lround(v[3].x)) - x, h = static_cast<int>(std::lround(v[3].y)) - y;
  QuadBlendState st;
  st.blendEnable = State(RenderState::AlphaBlendEnable) != 0;
  st.source = static_cast<Blend>(State(RenderState::SrcBlend));
  st.destination = static_cast<Blend>(State(RenderState::DestBlend));
  st.modulateAlpha = stage0_[static_cast<int>(StageState::AlphaOp)] == kOpModulate;
  st.modulateColour = stage0_[static_cast<int>(StageState::ColorOp)] == kOpModulate;
  st.colorKeyEnable = State(RenderState::ColorKeyEnable) != 0;
  // Recording comes after the refusals above but before the texture test, so untextured quads are
  // listed too, with texture size 0 by 0.
  if (S().recorded.load(std::memory_order_relaxed) < kRecordedQuads) {
    DrawnQuad q;
    q.x = x; q.y = y; q.width = w; q.height = h;
    q.diffuse = v[0].diffuse;
    q.textureWidth = texture_ ? texture_->Width() : 0;
    q.textureHeight = texture_ ? texture_->Height() : 0;
    q.source = st.source;
    q.destination = st.destination;
    std::lock_guard<std::mutex> lock(S().mutex);
    // Tested again under the lock, because another thread may have taken the last place since the
    // unlocked look.
    if (S().quads.size() < kRecordedQuads) S().quads.push_back(q);
    S().recorded.store(S().quads.size(), std::memory_order_relaxed);
  }
  if (!texture_) return DisplayResult::Ok;  // an untextured quad: nothing of ours draws one
  Rect clip{viewport_.x, viewport_.y, viewport_.x + viewport_.width, viewport_.y + viewport_.height};
  // Only the first vertex's diffuse colour is used, for the whole quad. An empty or reversed
  // rectangle is dropped by the rasteriser's clipping.
  DrawTexturedQuad(*target_, clip, *texture_, x, y, w, h, v[0].diffuse, st);
  return DisplayResult::Ok;
}

// Replaces any earlier plan for the same operation. The op is used as an index, so it must be
// below Count.
void Inject3DFailure(Op3D op, DisplayResult result, int skip, int times) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().failures[static_cast<int>(op)] = Injected{result, skip, times};
  // Stays set after the plan is used up, so each Check takes the lock until Clear3DFailures.
  S().planned.store(1, std::memory_order_release);
}

void Clear3DFailures() {
  std::lock_guard<std::mutex> lock(S().mutex);
  for (Injected& f : S().failures) f = Injected{};
  S().planned.store(0, std::memory_order_release);
}

// An empty list counts as set: enumeration then succeeds without visiting anything.
void SetHeadlessTextureFormats(const std::vector<TextureFormat>& formats) {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().formats = formats;
  S().formatsSet = true;
}

// Returns a copy made under the lock, so later draws don't alter what the caller holds.
std::vector<DrawnQuad> HeadlessQuads() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().quads;
}

void ClearHeadlessQuads() {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().quads.clear();
  // Lets DrawPrimitive record again after the list had filled up.
  S().recorded.store(0, std::memory_order_relaxed);
}

void ResetHeadless3D() {
  // Must come before the lock below: it takes the same mutex, which is not recursive.
  Clear3DFailures();
  std::lock_guard<std::mutex> lock(S().mutex);
  S().formats.clear();
  S().formatsSet = false;
  S().quads.clear();
  S().recorded.store(0, std::memory_order_relaxed);
}

}  // namespace platform
