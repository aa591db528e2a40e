// ArgbImage: creation, the bitmap reader of the self-test, and drawing as a textured quad.
#include "EngineD3DArgbImage.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "EngineD3DTester.h"
#include "EngineGameres.h"

namespace {

uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Decodes a device-independent bitmap file into 0x00RRGGBB pixels, top row first.
// Every size and offset is checked against the file, so a short or odd file is
// refused rather than read past its end.
bool DecodeBitmap(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height, std::vector<uint32_t>* out) {
  if (size < 26 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t headerSize = U32(data + 14);
  int64_t w, h;
  uint32_t bits, compression = 0, paletteCount = 0, paletteEntry;
  if (headerSize == 12) {
    w = U16(data + 18);
    h = static_cast<int16_t>(U16(data + 20));
    bits = U16(data + 24);
    paletteEntry = 3;
  } else if (headerSize >= 40 && size >= 14 + 40) {
    w = static_cast<int32_t>(U32(data + 18));
    h = static_cast<int32_t>(U32(data + 22));
    bits = U16(data + 28);
    compression = U32(data + 30);
    paletteCount = U32(data + 46);
    paletteEntry = 4;
  } else {
    return false;
  }
  const bool topDown = h < 0;
  if (topDown) h = -h;
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  if (compression != 0) return false;  // only uncompressed pixels
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  const uint64_t paletteStart = 14ull + headerSize;
  if (bits == 8 && paletteCount == 0) paletteCount = 256;
  if (bits == 8 && (paletteCount > 256 || paletteStart + uint64_t(paletteCount) * paletteEntry > size)) return false;
  uint64_t pixelStart = U32(data + 10);
  if (pixelStart == 0) pixelStart = paletteStart + (bits == 8 ? uint64_t(paletteCount) * paletteEntry : 0);
  const uint64_t stride = ((uint64_t(w) * bits + 31) / 32) * 4;
  if (pixelStart + stride * uint64_t(h) > size) return false;
  out->assign(static_cast<size_t>(w * h), 0);
  for (int64_t row = 0; row < h; ++row) {
    const uint8_t* src = data + pixelStart + stride * row;
    const int64_t y = topDown ? row : h - 1 - row;
    uint32_t* dst = out->data() + y * w;
    for (int64_t x = 0; x < w; ++x) {
      uint32_t v;
      switch (bits) {
        case 8: {
          const uint8_t index = src[x];
          if (index >= paletteCount) return false;
          const uint8_t* e = data + paletteStart + uint64_t(index) * paletteEntry;
          v = (e[2] << 16) | (e[1] << 8) | e[0];
          break;
        }
        case 16: {
          const uint16_t p = U16(src + 2 * x);  // 5-5-5
          const uint32_t r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
          v = (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
          break;
        }
        case 24: v = (src[3 * x + 2] << 16) | (src[3 * x + 1] << 8) | src[3 * x]; break;
        default: v = U32(src + 4 * x) & 0xFFFFFFu; break;
      }
      dst[x] = v;
    }
  }
  *width = static_cast<int32_t>(w);
  *height = static_cast<int32_t>(h);
  return true;
}

}  // namespace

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
  int32_t w = 0, h = 0;
  std::vector<uint32_t> rgb;
  if (!DecodeBitmap(file.data, file.size, &w, &h, &rgb)) {
    D3DTester::Warning("Failed to load bmp.");
    return false;
  }
  if (!Create(w, h)) return false;
  const uint32_t key = rgb[0];
  for (size_t i = 0; i < rgb.size(); ++i) pixels_[i] = rgb[i] == key ? rgb[i] : 0xFF000000u | rgb[i];
  return true;
}

bool ArgbImage::CopyToTexture(platform::Surface& texture, int32_t* textureWidth, int32_t* textureHeight) const {
  uint8_t* bits = nullptr;
  int pitch = 0;
  if (texture.Lock(&bits, &pitch) != platform::DisplayResult::Ok) return D3DTester::Error("Lock Texture");
  if (textureWidth) *textureWidth = texture.Width();
  if (textureHeight) *textureHeight = texture.Height();
  std::memset(bits, 0, static_cast<size_t>(texture.Height()) * pitch);
  const int32_t rows = std::min(height_, texture.Height());
  const int32_t columns = std::min(width_, texture.Width());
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
