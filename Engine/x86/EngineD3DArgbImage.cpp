// ArgbImage: creation, loading a bitmap file for the self-test, and drawing as a textured quad.
#include "EngineD3DArgbImage.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "EngineBitmap.h"
#include "EngineD3DTester.h"
#include "EngineGameres.h"

// Keeps a picture as one packed array of 32-bit pixels, row after row without padding, and draws
// it by way of a texture the caller supplies. LoadBmp builds the array through Create; DrawQuad
// has CopyToTexture replace the texture's content first, so one texture can serve several images
// in turn. Sizes and array change together: Create sets the sizes only once the allocation has
// succeeded, so a failed one leaves an empty 0 by 0 image.
bool ArgbImage::Create(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return true;
  Free();
  pixels_.reset(new (std::nothrow) uint32_t[static_cast<size_t>(width) * height]);
  if (!pixels_) return false;
  width_ = width;
  height_ = height;
  return true;
}

void ArgbImage::Free() {
  pixels_.reset();
  width_ = height_ = 0;
}

void ArgbImage::Fill(uint32_t value) {
  for (size_t i = 0, n = static_cast<size_t>(width_) * height_; i < n; ++i) pixels_[i] = value;
}

bool ArgbImage::LoadBmp(const std::string& fileName) {
  Free();
  ResBuffer file;
  if (!ExtractFile(fileName, file) || file.size == 0) {
    D3DTester::Warning("Failed to load bmp.");
    return false;
  }
  DecodedBitmap decoded;
  if (!ReadBitmap(file.data, file.size, decoded)) {
    D3DTester::Warning("Failed to load bmp.");
    return false;
  }
  if (!Create(decoded.width, decoded.height)) return false;
  const std::vector<uint32_t>& rgb = decoded.pixels;
  const uint32_t key = rgb[0];
  // Pixels equal to the key keep their decoded value, top byte included, and the others are forced
  // opaque: with key 0x00FF00FF, a pixel 0x00102030 becomes 0xFF102030.
  for (size_t i = 0; i < rgb.size(); ++i) pixels_[i] = rgb[i] == key ? rgb[i] : 0xFF000000u | rgb[i];
  return true;
}

bool ArgbImage::CopyToTexture(platform::Surface& texture, int32_t* textureWidth, int32_t* textureHeight) const {
  uint8_t* bits = nullptr;
  int pitch = 0;
  if (texture.Lock(&bits, &pitch) != platform::DisplayResult::Ok) return D3DTester::Error("Lock Texture");
  if (textureWidth) *textureWidth = texture.Width();
  if (textureHeight) *textureHeight = texture.Height();
  // Wipes what an earlier image left and makes the uncovered rest transparent: a 640x480 image in
  // a 1024x512 texture leaves columns 640 to 1023 and rows 480 to 511 at zero.
  std::memset(bits, 0, static_cast<size_t>(texture.Height()) * pitch);
  const int32_t rows = std::min(height_, texture.Height());
  const int32_t columns = std::min(width_, texture.Width());
  // Copied row by row because the texture's pitch may be larger than the image's row of width * 4
  // bytes.
  for (int32_t y = 0; y < rows; ++y)
    std::memcpy(bits + static_cast<size_t>(y) * pitch, pixels_.get() + static_cast<size_t>(y) * width_,
                static_cast<size_t>(columns) * 4);
  if (texture.Unlock() != platform::DisplayResult::Ok) return D3DTester::Error("Texture Unlock");
  return true;
}

bool ArgbImage::DrawQuad(platform::Device3D& device, const std::shared_ptr<platform::Surface>& texture, float x,
                         float y, uint32_t colour) const {
  int32_t w = 0, h = 0;
  if (!texture || !CopyToTexture(*texture, &w, &h)) return false;
  platform::QuadVertex v[4];
  // The quad takes the texture's size, not the image's, so that one texel covers one pixel; the
  // padding is drawn too, with alpha 0.
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  v[0].x = x;      v[0].y = y;      v[0].u = 0; v[0].v = 0;
  v[1].x = x;      v[1].y = y + fh; v[1].u = 0; v[1].v = 1;
  v[2].x = x + fw; v[2].y = y;      v[2].u = 1; v[2].v = 0;
  v[3].x = x + fw; v[3].y = y + fh; v[3].u = 1; v[3].v = 1;
  for (platform::QuadVertex& e : v) e.diffuse = colour;
  using platform::DisplayResult;
  if (device.SetTexture(0, texture) != DisplayResult::Ok) return D3DTester::Error("SetTexture theTexture");
  if (device.DrawPrimitive(platform::Primitive::TriangleStrip, v, 4) != DisplayResult::Ok)
    return D3DTester::Error("DrawPrimitive");
  if (device.SetTexture(0, nullptr) != DisplayResult::Ok) return D3DTester::Error("SetTexture NULL");
  return true;
}
