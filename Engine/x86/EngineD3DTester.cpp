// D3DTester: its own small 3D set-up, one frame of quads in the game's blending modes, and the verdict.
#include "EngineD3DTester.h"

#include "EngineLog.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Engine\\x86\\EngineD3DTester";

namespace {
const char* const kDriverName = "ddraw.dll";
}

// Maps a format to one bit: 1 for 32-bit ARGB with 8 bits a channel, 2 for 16-bit with 4 bits a
// channel, 4 for 16-bit 5-6-5 without alpha, 8 for 8-bit palette. Flags are compared for equality,
// so a format with one extra flag gives 0.
uint32_t TextureFormatBit(const platform::TextureFormat& f) {
  using namespace platform;
  const uint32_t rgbAlpha = kFormatRgb | kFormatAlphaPixels;
  if (f.flags == rgbAlpha && f.bitCount == 32 && f.alphaMask == 0xFF000000u && f.redMask == 0xFF0000u &&
      f.greenMask == 0xFF00u && f.blueMask == 0xFFu)
    return 1;
  if (f.flags == rgbAlpha && f.bitCount == 16 && f.alphaMask == 0xF000u && f.redMask == 0x0F00u &&
      f.greenMask == 0x00F0u && f.blueMask == 0x000Fu)
    return 2;
  if (f.flags == kFormatRgb && f.bitCount == 16 && f.alphaMask == 0 && f.redMask == 0xF800u &&
      f.greenMask == 0x07E0u && f.blueMask == 0x001Fu)
    return 4;
  if (f.flags == (kFormatRgb | kFormatPaletteIndexed8) && f.bitCount == 8) return 8;
  return 0;
}

// ORs the format's bit into the caller's set, which must start at 0. Unknown formats add nothing
// and duplicates do no harm.
bool EnumTextureFormatsCallback(const platform::TextureFormat& format, uint32_t* bits) {
  *bits |= TextureFormatBit(format);
  return true;
}

// The result is strictly above N: 480 stops the halving at 256 and gives 512, while 512 itself
// gives 1024. The largest result is 131072, for any N from 65536 up.
int32_t PowerOfTwoAbove(int32_t n) {
  // Halving stops at 0, so a negative N cannot loop for ever; it gives 0 like 0 does.
  int32_t value = 65536;
  while (value > 0 && n < value) value /= 2;
  return value * 2;
}

// The driver is loaded here but used only when Init is given no display; Release unloads it.
D3DTester::D3DTester() { ddrawModule_ = platform::LoadDisplayDriver(kDriverName); }

D3DTester::~D3DTester() {
  Release();
  image_.Free();
}

bool D3DTester::Warning(const char* text) {
  LogAt(kLogSource, __LINE__, "D3DTester warning: ", text);
  return true;
}

// Returns false so that a failing step can log and leave in one statement. The logged line number
// is this function's own, so the text must tell which step failed.
bool D3DTester::Error(const std::string& text) {
  LogAt(kLogSource, __LINE__, "D3DTester error: ", text);
  return false;
}

// Can run more than once, since each pointer is empty afterwards. The image stays; the destructor
// frees it.
void D3DTester::Release() {
  // Our objects keep what they use alive, so the order of the releases is free.
  ownDirectDraw_.reset();
  directDraw_ = nullptr;
  direct3D_.reset();
  device_.reset();
  primary_.reset();
  backBuffer_.reset();
  texture_.reset();
  if (ddrawModule_) platform::FreeDisplayDriver(ddrawModule_);
  ddrawModule_ = nullptr;
}

// RunTest uses the device without testing it, so it may run only after Init has succeeded. What
// Init created stays until Release, also after a failure.
bool D3DTester::TestD3D(uint32_t window, platform::Display* existing) {
  if (!Init(window, existing)) {
    LogAt(kLogSource, __LINE__, "D3DTester->TestD3D: Init failed.");
    return false;
  }
  return RunTest();
}

bool D3DTester::Init(uint32_t window, platform::Display* existing) {
  using platform::DisplayResult;
  if (!existing) {
    platform::CreateDisplayFunction create = platform::DisplayDriverEntry(ddrawModule_, "DirectDrawCreateEx");
    if (!create) return Error("No DirectDrawCreateEx");
    if (create(&ownDirectDraw_) != DisplayResult::Ok || !ownDirectDraw_) return Error("DirectDrawCreateEx");
    directDraw_ = ownDirectDraw_.get();
  } else {
    // A display passed in is borrowed: ownDirectDraw_ stays empty, so Release only forgets the
    // pointer.
    directDraw_ = existing;
  }
  platform::DeviceIdentifier identifier;
  if (platform::QueryDeviceIdentifier(*directDraw_, &identifier) != DisplayResult::Ok)
    return Error("GetDeviceIdentifier");
  if (platform::Direct3D::Create(*directDraw_, &direct3D_) != DisplayResult::Ok)
    return Error("QueryInterface IID_IDirect3D7");
  // DirectDraw wants the cooperative level set before any surface is created, and the device needs
  // the back buffer as its render target, which fixes the order of these steps.
  if (directDraw_->SetCooperativeLevel(window, false) != DisplayResult::Ok) return Error("SetCooperativeLevel");
  if (directDraw_->CreatePrimary(false, &primary_) != DisplayResult::Ok) return Error("Create primary surface");
  if (directDraw_->CreateOffscreen(640, 480, true, &backBuffer_) != DisplayResult::Ok)
    return Error("Create back-buffer surface");
  if (direct3D_->CreateDevice(backBuffer_, &device_) != DisplayResult::Ok) return Error("CreateDevice");
  uint32_t formats = 0;
  if (direct3D_->EnumTextureFormats([&](const platform::TextureFormat& f) {
        return EnumTextureFormatsCallback(f, &formats);
      }) != DisplayResult::Ok)
    return Error("EnumTextureFormats");
  // Bit 1 is the 32-bit ARGB format, the only one of the four the test insists on.
  if (!(formats & 1)) return Error("A8R8G8B8 texture format not supported.");
  if (!image_.Create(640, 480)) return false;
  image_.Fill(0xFF0000FFu);
  if (!CreateTexture(image_.Width(), image_.Height())) return Error("Failed to create texture");
  return true;
}

bool D3DTester::CreateTexture(int32_t width, int32_t height) {
  // Sizes are raised to powers of two: the 640 by 480 image gets a 1024 by 512 texture.
  if (platform::CreateTexture(*directDraw_, PowerOfTwoAbove(width), PowerOfTwoAbove(height), &texture_) !=
      platform::DisplayResult::Ok)
    return Error("CreateSurface");
  return true;
}

bool D3DTester::SetState(platform::RenderState state, uint32_t value, const char* name) {
  if (device_->SetRenderState(state, value) != platform::DisplayResult::Ok) return Error(name);
  return true;
}

bool D3DTester::SetBlend(platform::Blend source, const char* sourceName, platform::Blend destination,
                         const char* destinationName) {
  // The destination factor is left alone when the source factor is refused, and the log names the
  // one that failed.
  return SetState(platform::RenderState::SrcBlend, static_cast<uint32_t>(source), sourceName) &&
         SetState(platform::RenderState::DestBlend, static_cast<uint32_t>(destination), destinationName);
}

// Draws one frame in a fixed order, as each quad blends with what is already there. The first
// refused call ends the test with false. The verdict rests on return values: no pixel is read back
// and nothing is flipped to the screen.
bool D3DTester::RunTest() {
  using platform::Blend;
  using platform::DisplayResult;
  using platform::RenderState;
  const char* const srcAlpha = "D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA";
  const char* const invSrcAlpha = "D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA";
  const char* const destOne = "D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE";
  if (device_->BeginScene() != DisplayResult::Ok) return Error("Begin Scene");
  if (device_->Clear(0xFF000000u, 1.0f, 0) != DisplayResult::Ok) return Error("Clear");
  // Direct3D starts with blending off, and the blend factors set below would then have no effect.
  if (!SetState(RenderState::AlphaBlendEnable, 1, "D3DRENDERSTATE_ALPHABLENDENABLE, TRUE")) return false;
  // Without culling a quad shows whichever way its corners wind.
  if (!SetState(RenderState::CullMode, platform::kCullNone, "D3DRENDERSTATE_CULLMODE, D3DCULL_NONE")) return false;
  ArgbImage picture;
  if (!picture.LoadBmp("Data\\img.bmp")) return Error("Data\\img.bmp not loaded.");
  if (!SetBlend(Blend::SrcAlpha, srcAlpha, Blend::InvSrcAlpha, invSrcAlpha)) return false;
  if (!image_.DrawQuad(*device_, texture_, 0, 0, 0xFFFFFFFFu)) return Error("paint background");
  if (!SetState(RenderState::ColorKeyBlendEnable, 1, "D3DRENDERSTATE_COLORKEYBLENDENABLE, TRUE")) return false;
  if (!SetState(RenderState::ColorKeyEnable, 1, "D3DRENDERSTATE_COLORKEYENABLE, TRUE")) return false;
  if (!SetBlend(Blend::SrcAlpha, srcAlpha, Blend::InvSrcAlpha, invSrcAlpha)) return false;
  // Multiplies the texture's alpha by the vertex alpha. By default the first stage takes the
  // texture's alpha alone, and the 0x80 of the next two quads would be ignored.
  if (device_->SetTextureStageState(0, platform::StageState::AlphaOp, platform::kOpModulate) != DisplayResult::Ok)
    return Error("D3DTSS_ALPHAOP, D3DTOP_MODULATE");
  // Vertex alpha 0x80 is about one half: an opaque picture pixel with red 200 adds about 100, and
  // the blue background of 255 keeps about 127. Transparent pixels stay at alpha 0 and leave the
  // background as it was.
  if (!picture.DrawQuad(*device_, texture_, 0, 0, 0x80FFFFFFu)) return Error("normal alpha-blending");
  if (!picture.DrawQuad(*device_, texture_, -20, -20, 0x80FFFFFFu)) return Error("normal alpha-blending");
  // With both factors at one the colours add up and clamp, as 200 + 100 gives 255; alpha plays no
  // part in the sum.
  if (!SetBlend(Blend::One, "D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE", Blend::One, destOne)) return false;
  if (!picture.DrawQuad(*device_, texture_, 20, 20, 0xFFFFFFFFu)) return Error("additive alpha-blending");
  // Still additive, but the source is scaled by its alpha first, so transparent pixels add
  // nothing.
  if (!SetBlend(Blend::SrcAlpha, srcAlpha, Blend::One, destOne)) return false;
  if (!picture.DrawQuad(*device_, texture_, 40, 40, 0xFFFFFFFFu)) return Error("second additive alpha-blending");
  device_->EndScene();
  return true;
}
