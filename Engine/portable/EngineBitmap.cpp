// The bitmap writer (screenshots, golden pictures) and its bounded reader.
#include "EngineBitmap.h"

#include <cstring>

#include "EngineStream.h"

namespace {

// Turns a rectangle of a drawing buffer into an uncompressed bitmap file, and decodes such files
// back into pixels. On the way out PictureFromPixels scales and converts the pixels into padded
// rows, BitmapFileBytes puts 54 header bytes in front of them, and WriteBitmapFile saves the
// result. On the way in ReadBitmap settles sizes and offsets before it decodes a pixel. The small
// helpers handle header numbers byte by byte, low byte first, so their position in the file needs
// no alignment.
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

// Rounds a row up to whole 32-bit units: 3 pixels of 16 bits are 48 bits, 48 + 31 = 79 is cut to
// 64, so 8 bytes, 2 of them padding.
size_t RowBytes(int32_t width, int bits) { return ((static_cast<size_t>(width) * bits + 31) & ~size_t(31)) / 8; }

}  // namespace

bool PictureFromPixels(const void* pixels, int32_t pitch, platform::PixelFormat format, int32_t bufferWidth,
                       int32_t bufferHeight, const RECT& rect, int32_t width, int32_t height, BitmapPicture& out) {
  int32_t rw = rect.right - rect.left, rh = rect.bottom - rect.top;
  // A rectangle inside the buffer keeps every sampled pixel inside it too. The 16384 limit holds
  // the rows to 2^30 bytes, which the file's 32-bit size fields can carry.
  if (!pixels || width <= 0 || height <= 0 || rw <= 0 || rh <= 0 || rect.left < 0 || rect.top < 0 ||
      rect.right > bufferWidth || rect.bottom > bufferHeight || width > 16384 || height > 16384)
    return false;
  const bool wide = format == platform::PixelFormat::Xrgb8888;
  out.width = width;
  out.height = height;
  out.bitCount = wide ? 32 : 16;
  size_t row = RowBytes(width, out.bitCount);
  // The zeros also settle the padding bytes, which the loop below does not write.
  out.rows.assign(row * height, 0);
  const uint8_t* base = static_cast<const uint8_t*>(pixels);
  for (int32_t y = 0; y < height; ++y) {
    // 64-bit, because y * rh can pass int32. As y stays below height, sy stays below rect.bottom;
    // 2 source rows stretched to 4 are picked as 0, 0, 1, 1.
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
        // Green loses its lowest bit and red moves down one place, so 0xFFFF becomes 0x7FFF. Other
        // 16-bit pixels are copied unchanged.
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
  // A positive height tells a reader that the bottom row comes first, which is how
  // PictureFromPixels stores the rows.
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
  // Cleared first and filled only after the last row, so a refused file leaves an empty picture.
  out = DecodedBitmap{};
  // Every size and offset is checked against the file, so a short or odd file is
  // refused rather than read past its end.
  if (!bytes || size < 14 + 12 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const uint32_t headerSize = Get32(bytes + 14);
  // 64-bit, so that negating a height of -2^31 below cannot overflow.
  int64_t w, h;
  uint32_t bits, compression = 0, paletteCount = 0, paletteEntry;
  if (headerSize == 12) {
    w = Get16(bytes + 18);
    h = static_cast<int16_t>(Get16(bytes + 20));
    bits = Get16(bytes + 24);
    paletteEntry = 3;
  } else if (headerSize >= 40 && size >= 14 + 40) {
    // The longer headers of later writers start as the 40-byte one does.
    w = static_cast<int32_t>(Get32(bytes + 18));
    h = static_cast<int32_t>(Get32(bytes + 22));
    bits = Get16(bytes + 28);
    compression = Get32(bytes + 30);
    paletteCount = Get32(bytes + 46);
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
  // The pixels start where the file header says, or right after the palette.
  uint64_t pixelStart = Get32(bytes + 10);
  // With a 40-byte header and 256 entries of 4 bytes, the pixels then start at 14 + 40 + 1024 =
  // 1078.
  if (pixelStart == 0) pixelStart = paletteStart + (bits == 8 ? uint64_t(paletteCount) * paletteEntry : 0);
  const uint64_t stride = ((uint64_t(w) * bits + 31) / 32) * 4;
  // Dividing the bytes left gives the whole rows present: 100 bytes with pixels at 54 and a stride
  // of 12 hold 46 / 12 = 3 rows. The first test must come first, or the subtraction would wrap.
  if (pixelStart > size || (size - pixelStart) / stride < uint64_t(h)) return false;
  std::vector<uint32_t> pixels(static_cast<size_t>(w * h), 0);
  for (int64_t row = 0; row < h; ++row) {
    const uint8_t* src = bytes + pixelStart + stride * row;
    const int64_t y = topDown ? row : h - 1 - row;
    uint32_t* dst = pixels.data() + y * w;
    for (int64_t x = 0; x < w; ++x) {
      uint32_t v;
      switch (bits) {
        case 8: {
          const uint8_t index = src[x];
          if (index >= paletteCount) return false;  // a colour the palette does not have
          const uint8_t* e = bytes + paletteStart + uint64_t(index) * paletteEntry;
          v = (static_cast<uint32_t>(e[2]) << 16) | (e[1] << 8) | e[0];
          break;
        }
        case 16: {
          const uint32_t p = Get16(src + 2 * x);  // 5-5-5
          const uint32_t r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
          // Repeating the top bits stretches 0..31 over the full 0..255: 31 gives 248 | 7 = 255,
          // and 16 gives 128 | 4 = 132.
          v = (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
          break;
        }
        case 24: v = (static_cast<uint32_t>(src[3 * x + 2]) << 16) | (src[3 * x + 1] << 8) | src[3 * x]; break;
        default: v = Get32(src + 4 * x) & 0x00FFFFFFu; break;
      }
      dst[x] = v;
    }
  }
  out.width = static_cast<int32_t>(w);
  out.height = static_cast<int32_t>(h);
  out.pixels = std::move(pixels);
  return true;
}
