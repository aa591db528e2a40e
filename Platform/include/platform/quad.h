// The 3D device in software: textured quads with per-pixel and constant alpha, and what its self-test asks of the driver.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/surface.h"

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

// ---- The driver as the self-test sees it: loaded by name, its entry point looked up ----
using CreateDisplayFunction = DisplayResult (*)(std::unique_ptr<Display>* out);
void* LoadDisplayDriver(const std::string& name);  // null when it cannot be loaded
CreateDisplayFunction DisplayDriverEntry(void* driver, const std::string& entryName);
void FreeDisplayDriver(void* driver);

struct DeviceIdentifier {
  char driver[64] = {};
  char description[128] = {};
};
DisplayResult QueryDeviceIdentifier(Display& display, DeviceIdentifier* out);

// ---- Textures ----
// Pixel format flags and the description of a texture format.
constexpr uint32_t kFormatAlphaPixels = 0x1;
constexpr uint32_t kFormatPaletteIndexed8 = 0x20;
constexpr uint32_t kFormatRgb = 0x40;
struct TextureFormat {
  uint32_t flags = 0;
  uint32_t bitCount = 0;
  uint32_t alphaMask = 0, redMask = 0, greenMask = 0, blueMask = 0;
};
TextureFormat ArgbTextureFormat();  // A8R8G8B8

// A zero-filled texture of W x H in A8R8G8B8 (a 32-bit surface whose top byte is alpha).
DisplayResult CreateTexture(Display& display, int width, int height, std::shared_ptr<Surface>* out);

// ---- Render states, as numbers the engine keeps ----
enum class RenderState {
  Lighting, DitherEnable, SpecularEnable, ZWriteEnable, ZEnable, CullMode, AlphaBlendEnable,
  ColorKeyBlendEnable, ColorKeyEnable, SrcBlend, DestBlend, Count
};
enum class Blend : uint32_t { Zero = 1, One = 2, SrcAlpha = 5, InvSrcAlpha = 6 };
constexpr uint32_t kCullNone = 1;
enum class StageState { ColorOp, AlphaOp, Count };
constexpr uint32_t kOpSelectArg1 = 2;  // the texture alone
constexpr uint32_t kOpModulate = 4;    // texture times the vertex colour
enum class Primitive { TriangleStrip };

// A pre-transformed, lit vertex: screen position, colour, texture coordinates.
struct QuadVertex {
  float x = 0, y = 0, z = 0, rhw = 1;
  uint32_t diffuse = 0xFFFFFFFFu;
  uint32_t specular = 0;
  float u = 0, v = 0;
};

// ---- The rasteriser behind the device (also used directly by tests and benches) ----
struct QuadBlendState {
  bool blendEnable = false;
  Blend source = Blend::One;
  Blend destination = Blend::Zero;
  bool modulateAlpha = false;   // alpha = texel alpha x vertex alpha (else texel alpha)
  bool modulateColour = true;   // colour = texel colour x vertex colour
  bool colorKeyEnable = false;  // texels equal to the texture's colour key are not drawn
};
// Draws TEXTURE onto TARGET over the rectangle (x, y, w, h), clipped to CLIP and the
// target; texel (i, j) of a texture-sized quad lands on (x + i, y + j), otherwise the
// nearest texel is taken. Per channel, with div255 rounding to nearest:
//   c = tex x vertex / 255, out = min(255, c x F(src) / 255 + dst x F(dst) / 255).
void DrawTexturedQuad(Surface& target, const Rect& clip, const Surface& texture, int x, int y, int w, int h,
                      uint32_t diffuse, const QuadBlendState& state);
// The plain per-pixel twin; the vector form must match it exactly.
void DrawTexturedQuadReference(Surface& target, const Rect& clip, const Surface& texture, int x, int y, int w,
                               int h, uint32_t diffuse, const QuadBlendState& state);

// ---- The device ----
struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
  float minZ = 0.0f, maxZ = 1.0f;
};

class Device3D {
 public:
  explicit Device3D(std::shared_ptr<Surface> target);
  DisplayResult SetViewport(const Viewport& viewport);
  DisplayResult BeginScene();
  DisplayResult EndScene();
  DisplayResult Clear(uint32_t colour, float z, uint32_t stencil);
  DisplayResult SetRenderState(RenderState state, uint32_t value);
  DisplayResult SetTextureStageState(int stage, StageState state, uint32_t value);
  DisplayResult SetTexture(int stage, std::shared_ptr<Surface> texture);
  // Four vertices of an axis-aligned rectangle as a strip: top-left, bottom-left,
  // top-right, bottom-right. Other shapes are refused with InvalidParams.
  DisplayResult DrawPrimitive(Primitive primitive, const QuadVertex* vertices, int count);
  const std::shared_ptr<Surface>& Target() const { return target_; }
  bool InScene() const { return inScene_; }
  uint32_t State(RenderState state) const { return states_[static_cast<int>(state)]; }

 private:
  std::shared_ptr<Surface> target_;
  std::shared_ptr<Surface> texture_;
  Viewport viewport_;
  bool inScene_ = false;
  uint32_t states_[static_cast<int>(RenderState::Count)] = {};
  uint32_t stage0_[static_cast<int>(StageState::Count)] = {};
};

// The 3D interface of a display object: its device on a render target and the texture formats.
class Direct3D {
 public:
  static DisplayResult Create(Display& display, std::unique_ptr<Direct3D>* out);
  DisplayResult CreateDevice(std::shared_ptr<Surface> target, std::unique_ptr<Device3D>* out);
  // Calls VISIT for each format until it returns false.
  DisplayResult EnumTextureFormats(const std::function<bool(const TextureFormat&)>& visit);
};

// ---- Controls for tests ----
enum class Op3D {
  DriverLoad, DriverEntry, DeviceIdentifier, QueryDirect3D, CreateDevice, EnumTextureFormats, CreateTexture,
  SetViewport, BeginScene, EndScene, Clear, SetRenderState, SetTextureStageState, SetTexture, DrawPrimitive, Count
};
// The next TIMES calls of OP, after SKIP successful ones, fail with RESULT.
void Inject3DFailure(Op3D op, DisplayResult result, int skip = 0, int times = 1);
void Clear3DFailures();
// The texture formats the device offers (default: A8R8G8B8, A4R4G4B4, R5G6B5).
void SetHeadlessTextureFormats(const std::vector<TextureFormat>& formats);
// Every quad drawn, for tests.
struct DrawnQuad {
  int x = 0, y = 0, width = 0, height = 0;
  uint32_t diffuse = 0;
  int textureWidth = 0, textureHeight = 0;
  Blend source = Blend::One, destination = Blend::Zero;
};
std::vector<DrawnQuad> HeadlessQuads();
void ClearHeadlessQuads();
void ResetHeadless3D();  // failures, formats and the quad record back to the defaults

}  // namespace platform

#pragma GCC visibility pop
