// The bitmap writer (screenshots, golden pictures) and its bounded reader.
#include "EngineBitmap.h"

#include <cstring>

#include "EngineStream.h"

namespace {

void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}
uint32_t Get16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t Get32(const uint8_t* p) { return Get16(p) | (Get16(p + 2) << 16); }

size_t RowBytes(int32_t width, int bits) { return ((static_cast<size_t>(width) * bits + 31) & ~size_t(31)) / 8; }

}  // namespace

bool PictureFromPixels(const void* pixels, int32_t pitch, platform::PixelFormat format, int32_t bufferWidth,
                       int32_t bufferHeight, const RECT& rect, int32_t width, int32_t height, BitmapPicture& out) {
  int32_t rw = rect.right - rect.left, rh = rect.bottom - rect.top;
  if (!pixels || width <= 0 || height <= 0 || rw <= 0 || rh <= 0 || rect.left < 0 || rect.top < 0 ||
      rect.right > bufferWidth || rect.bottom > bufferHeight || width > 16384 || height > 16384)
    return false;
  const bool wide = format == platform::PixelFormat::Xrgb8888;
  out.width = width;
  out.height = height;
  out.bitCount = wide ? 32 : 16;
  size_t row = RowBytes(width, out.bitCount);
  out.rows.assign(row * height, 0);
  const uint8_t* base = static_cast<const uint8_t*>(pixels);
  for (int32_t y = 0; y < height; ++y) {
    int32_t sy = rect.top + static_cast<int32_t>(static_cast<int64_t>(y) * rh / height);
    uint8_t* dst = out.rows.data() + row * (height - 1 - y);  // bottom row first
    const uint8_t* src = base + static_cast<ptrdiff_t>(sy) * pitch;
    for (int32_t x = 0; x < width; ++x) {
      int32_t sx = rect.left + static_cast<int32_t>(static_cast<int64_t>(x) * rw / width);
      if (wide) {
        uint32_t v;
        std::memcpy(&v, src + sx * 4, 4);
        v &= 0x00FFFFFFu;
        std::memcpy(dst + x * 4, &v, 4);
      } else {
        uint16_t v;
        std::memcpy(&v, src + sx * 2, 2);
        if (format == platform::PixelFormat::Rgb565)
          v = static_cast<uint16_t>(((v >> 11) << 10) | (((v >> 5) & 63) >> 1) << 5 | (v & 31));
        std::memcpy(dst + x * 2, &v, 2);
      }
    }
  }
  return true;
}

std::vector<uint8_t> BitmapFileBytes(const BitmapPicture& p) {
  std::vector<uint8_t> v;
  v.reserve(54 + p.rows.size());
  v.push_back('B');
  v.push_back('M');
  Put32(v, static_cast<uint32_t>(54 + p.rows.size()));
  Put16(v, 0);
  Put16(v, 0);
  Put32(v, 54);
  Put32(v, 40);
  Put32(v, static_cast<uint32_t>(p.width));
  Put32(v, static_cast<uint32_t>(p.height));
  Put16(v, 1);
  Put16(v, p.bitCount);
  Put32(v, 0);  // uncompressed
  Put32(v, static_cast<uint32_t>(p.rows.size()));
  for (int i = 0; i < 4; ++i) Put32(v, 0);
  v.insert(v.end(), p.rows.begin(), p.rows.end());
  return v;
}

bool WriteBitmapFile(const std::string& fileName, const BitmapPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0) return false;
  std::vector<uint8_t> bytes = BitmapFileBytes(picture);
  return WriteWholeFile(fileName, bytes.data(), bytes.size());
}

bool ReadBitmap(const uint8_t* bytes, size_t size, DecodedBitmap& out) {
  out = DecodedBitmap{};
  if (!bytes || size < 14 + 12 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const uint8_t* h = bytes + 14;
  uint32_t headerSize = Get32(h);
  int64_t w, hgt;
  uint32_t bits, compression = 0, colorsUsed = 0;
  size_t entry;
  if (headerSize == 40) {
    if (size < 14 + 40) return false;
    w = static_cast<int32_t>(Get32(h + 4));
    hgt = static_cast<int32_t>(Get32(h + 8));
    bits = Get16(h + 14);
    compression = Get32(h + 16);
    colorsUsed = Get32(h + 32);
    entry = 4;
  } else if (headerSize == 12) {
    w = Get16(h + 4);
    hgt = Get16(h + 6);
    bits = Get16(h + 10);
    entry = 3;
  } else {
    return false;
  }
  if (compression != 0 || (bits != 8 && bits != 16 && bits != 24 && bits != 32)) return false;
  bool topDown = hgt < 0;
  if (topDown) hgt = -hgt;
  if (w <= 0 || hgt <= 0 || w > 16384 || hgt > 16384) return false;
  size_t colors = bits <= 8 ? (colorsUsed && headerSize == 40 ? colorsUsed : (1u << bits)) : 0;
  if (colors > 256) return false;
  size_t tableAt = 14 + headerSize, bitsAt = tableAt + colors * entry;
  size_t row = RowBytes(static_cast<int32_t>(w), static_cast<int>(bits));
  if (bitsAt > size || (size - bitsAt) / row < static_cast<size_t>(hgt)) return false;
  out.width = static_cast<int32_t>(w);
  out.height = static_cast<int32_t>(hgt);
  out.pixels.assign(static_cast<size_t>(w * hgt), 0);
  for (int64_t y = 0; y < hgt; ++y) {
    const uint8_t* src = bytes + bitsAt + row * static_cast<size_t>(topDown ? y : hgt - 1 - y);
    uint32_t* dst = out.pixels.data() + static_cast<size_t>(y * w);
    for (int64_t x = 0; x < w; ++x) {
      uint32_t v = 0;
      switch (bits) {
        case 8: {
          uint8_t i = src[x];
          if (i < colors) {
            const uint8_t* c = bytes + tableAt + i * entry;
            v = (static_cast<uint32_t>(c[2]) << 16) | (c[1] << 8) | c[0];
          }
          break;
        }
        case 16: {
          uint32_t p = Get16(src + x * 2);
          uint32_t r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
          v = ((r * 255 / 31) << 16) | ((g * 255 / 31) << 8) | (b * 255 / 31);
          break;
        }
        case 24: v = (static_cast<uint32_t>(src[x * 3 + 2]) << 16) | (src[x * 3 + 1] << 8) | src[x * 3]; break;
        default: v = Get32(src + x * 4) & 0x00FFFFFFu; break;
      }
      dst[x] = v;
    }
  }
  return true;
}
