// RgbImage: the RGB and RGBA readers and the colour conversions to 16- and 32-bit planes.
#include "EngineRgb.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>

#include "EngineLog.h"
#include "EngineGameres.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Engine\\portable\\EngineRgb";

namespace {

// Assembles the value from single bytes, lowest first, so it needs no alignment and gives the same
// result on any host byte order. The caller must have checked that four bytes are there.
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Returns null instead of throwing when memory runs out, so callers test the pointer. The trailing
// parentheses zero the elements, and a count of 0 or less still gives one element, so null means
// failure and not an empty image.
template <class T>
std::unique_ptr<T[]> Allocate(int32_t count) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<size_t>(count > 0 ? count : 1)]());
}

// Full red and blue with no green, in the 5-6-5 and the 5-5-5 layout; kKey32 is the same colour
// with 8 bits a channel. These values stand for transparent pixels once alpha has been turned into
// a key.
constexpr uint16_t kKey565 = 0xF81F, kKey555 = 0x7C1F;
constexpr uint32_t kKey32 = 0xFF00FF;

}  // namespace

RgbImage::RgbImage(int32_t bits, bool is565In, bool keepExtremesIn, int32_t w, int32_t h)
    : is16(bits == 16), keepExtremes(keepExtremesIn) {
  // The 5-6-5 choice has a meaning only for 16-bit images, so it is dropped for the others.
  is565 = is16 ? is565In : false;
  width = std::max(w, 0);
  height = std::max(h, 0);
  // Multiplied in 64 bits, since two large sides would overflow an int32. A size beyond the limits
  // gives an empty image instead of an error; the largest allowed count, 16384 * 16384 =
  // 268435456, fits the int32 field.
  int64_t count = static_cast<int64_t>(width) * height;
  if (count > kMaxImagePixels || width > static_cast<int32_t>(kMaxImageSide) ||
      height > static_cast<int32_t>(kMaxImageSide))
    width = height = 0, count = 0;
  pixelCount = static_cast<int32_t>(count);
  if (pixelCount != 0) {
    if (is16) plane16 = Allocate<uint16_t>(pixelCount);
    else plane32 = Allocate<uint32_t>(pixelCount);
  }
}

RgbImage::~RgbImage() { Clear(); }

// Setting pixelCount to 0 matters as much as freeing the planes: BeginConversion takes a new size
// only when the count is 0.
void RgbImage::Clear() {
  plane16.reset();
  alphaPlane.reset();
  plane32.reset();
  planeArgb.reset();
  width = height = pixelCount = 0;
}

// alphaPlane isn't looked at, because it only accompanies plane16 and holds no colours.
bool RgbImage::IsEmpty() const { return !plane16 && !plane32 && !planeArgb; }

void* RgbImage::Pixels() {
  if (is16) return plane16.get();
  if (plane32) return plane32.get();
  return planeArgb.get();
}

const void* RgbImage::Pixels() const { return const_cast<RgbImage*>(this)->Pixels(); }

// VALUE must already be in the plane's own layout, as no colour rule is applied here. A 16-bit
// image takes its low 16 bits and leaves alphaPlane as it was; an ARGB plane takes the top byte as
// alpha.
void RgbImage::Fill(uint32_t value) {
  if (is16) {
    if (plane16) std::fill_n(plane16.get(), pixelCount, static_cast<uint16_t>(value));
  } else if (!hasAlpha) {
    if (plane32) std::fill_n(plane32.get(), pixelCount, value);
  } else if (planeArgb) {
    std::fill_n(planeArgb.get(), pixelCount, value);
  }
}

// Scales each channel to its bit width with rounding: (128, 128, 128) in 5-6-5 gives 16, 32, 16
// and so 0x8410. Without KEEPEXTREMES the results full white and 0 are kept out of the output:
// white becomes 0xFFDF (green 62 instead of 63) and 0 becomes 1.
uint16_t RgbImage::To16(uint8_t R, uint8_t G, uint8_t B, bool is565, bool keepExtremes) {
  const int gmax = is565 ? 63 : 31;
  int r = static_cast<int>(R * 31.0 / 255.0 + 0.5);
  int g = static_cast<int>(G * static_cast<double>(gmax) / 255.0 + 0.5);
  int b = static_cast<int>(B * 31.0 / 255.0 + 0.5);
  if (!keepExtremes && r == 31 && g == gmax && b == 31) g = gmax - 1;
  uint16_t p = static_cast<uint16_t>((r << (is565 ? 11 : 10)) | (g << 5) | b);
  // Tested on the packed value, not on the source colour, because dark colours also round down to
  // 0: (4, 2, 4) gives 0 in every channel and ends up as 1.
  if (!keepExtremes && p == 0) p = 1;
  return p;
}

// The 32-bit form of the same rule: without KEEPEXTREMES white becomes 0xFFFEFF and black becomes
// 1. The top byte of the result is 0.
uint32_t RgbImage::To32(uint8_t R, uint8_t G, uint8_t B, bool keepExtremes) {
  if (!keepExtremes && R == 255 && G == 255 && B == 255) G = 254;
  uint32_t p = (static_cast<uint32_t>(R) << 16) | (static_cast<uint32_t>(G) << 8) | B;
  if (!keepExtremes && p == 0) p = 1;
  return p;
}

// Takes W and H only when the image has no size yet. After ReadHeader, or when an existing image
// is converted, the stored size stays, and the converters loop over those members and not over
// their arguments.
bool RgbImage::BeginConversion(int32_t w, int32_t h) {
  if (pixelCount == 0) {
    width = w;
    height = h;
    pixelCount = w * h;
  }
  return pixelCount > 0;
}

// File sources are stored column by column; planes are row by row.
bool RgbImage::ConvertRgbTo16(const uint8_t* src, int32_t w, int32_t h, bool srcIs32, const uint32_t* plane) {
  BeginConversion(w, h);
  plane16 = Allocate<uint16_t>(pixelCount);
  if (!plane16) return false;
  for (int32_t x = 0; x < width; ++x)
    for (int32_t y = 0; y < height; ++y) {
      int32_t i = y * width + x;
      uint8_t r, g, b;
      // PLANE is already row by row and shares the index i with the target; SRC is a file body and
      // needs its own index.
      if (srcIs32) {
        uint32_t v = plane[i];
        r = static_cast<uint8_t>(v >> 16), g = static_cast<uint8_t>(v >> 8), b = static_cast<uint8_t>(v);
      } else {
        // With a width of 3 and a height of 2, the pixel x = 1, y = 1 has plane index 1 * 3 + 1 =
        // 4, but lies at file byte (1 * 2 + 1) * 3 = 9.
        const uint8_t* p = src + (static_cast<size_t>(x) * height + y) * 3;
        r = p[0], g = p[1], b = p[2];
      }
      plane16[i] = To16(r, g, b, is565, keepExtremes);
    }
  return true;
}

bool RgbImage::ConvertRgbTo32(const uint8_t* src, int32_t w, int32_t h) {
  BeginConversion(w, h);
  plane32 = Allocate<uint32_t>(pixelCount);
  if (!plane32) return false;
  for (int32_t x = 0; x < width; ++x)
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* p = src + (static_cast<size_t>(x) * height + y) * 3;
      plane32[y * width + x] = To32(p[0], p[1], p[2], keepExtremes);
    }
  return true;
}

// Transparency goes one of two ways: with TOKEY it is folded into the colours as the key value,
// otherwise each alpha byte is kept in alphaPlane beside the 16-bit colours. PLANE, when given, is
// used instead of SRC.
bool RgbImage::ConvertArgbTo16(const uint8_t* src, int32_t w, int32_t h, bool toKey, const uint32_t* plane) {
  BeginConversion(w, h);
  plane16 = Allocate<uint16_t>(pixelCount);
  if (!plane16) return false;
  if (!toKey) {
    alphaPlane = Allocate<uint8_t>(pixelCount);
    if (!alphaPlane) return false;
  }
  const uint16_t key = is565 ? kKey565 : kKey555;
  for (int32_t x = 0; x < width; ++x)
    for (int32_t y = 0; y < height; ++y) {
      int32_t i = y * width + x;
      uint8_t a, r, g, b;
      if (plane) {
        uint32_t v = plane[i];
        a = static_cast<uint8_t>(v >> 24), r = static_cast<uint8_t>(v >> 16), g = static_cast<uint8_t>(v >> 8),
        b = static_cast<uint8_t>(v);
      } else {
        // A file pixel is four bytes with alpha first, then red, green and blue.
        const uint8_t* p = src + (static_cast<size_t>(x) * height + y) * 4;
        a = p[0], r = p[1], g = p[2], b = p[3];
      }
      if (toKey) {
        // Alpha is cut at a fixed level: 180 becomes the key, 181 keeps its colour as fully
        // opaque.
        plane16[i] = a <= 180 ? key : To16(r, g, b, is565, keepExtremes);
      } else {
        plane16[i] = To16(r, g, b, is565, keepExtremes);
        alphaPlane[i] = a;
      }
    }
  // The top left pixel becomes the key whatever its alpha was, so its own colour is lost.
  if (toKey) plane16[0] = key;
  return true;
}

bool RgbImage::ConvertArgbTo32(const uint8_t* src, int32_t w, int32_t h, bool toKey) {
  BeginConversion(w, h);
  std::unique_ptr<uint32_t[]> target = Allocate<uint32_t>(pixelCount);
  if (!target) return false;
  for (int32_t x = 0; x < width; ++x)
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* p = src + (static_cast<size_t>(x) * height + y) * 4;
      // Called with true to get the plain colour, because the rule for black depends on alpha
      // here. Opaque black is 0xFF000000 and needs no change; only a pixel whose four bytes are
      // all 0 is moved to 1. White is changed on the next line whatever its alpha.
      uint32_t c = To32(p[1], p[2], p[3], true);
      if (!keepExtremes && p[1] == 255 && p[2] == 255 && p[3] == 255) c = 0xFFFEFF;
      uint32_t i = static_cast<uint32_t>(y * width + x);
      if (toKey) {
        target[i] = p[0] <= 180 ? kKey32 : (c == 0 && !keepExtremes ? 1 : c);
      } else {
        uint32_t v = c | (static_cast<uint32_t>(p[0]) << 24);
        if (!keepExtremes && v == 0) v = 1;
        target[i] = v;
      }
    }
  // The chosen plane tells later calls what the image holds: plane32 for keyed colours, planeArgb
  // for colours with alpha in the top byte.
  if (toKey) {
    target[0] = kKey32;
    plane32 = std::move(target);
  } else {
    planeArgb = std::move(target);
  }
  return true;
}

// The size fields, checked: a zero or oversized image, or one whose pixels run
// past the buffer, is not an image.
bool RgbImage::ReadHeader(const uint8_t* bytes, size_t size, size_t headerSize, size_t bytesPerPixel,
                          const char* badLine) {
  // Width and height end at byte 16, so this must come before they are read; the full header
  // length is tested further down.
  if (size < 16) {
    LogAt(kLogSource, __LINE__, badLine);
    return false;
  }
  uint32_t w = ReadU32(bytes + 8), h = ReadU32(bytes + 12);
  uint64_t count = static_cast<uint64_t>(w) * h;
  // The order of the tests matters: the header length is checked before it is subtracted, or the
  // unsigned difference would wrap. Dividing the remaining bytes avoids a large product. A 2 x 2
  // RGB image needs 20 + 12 = 32 bytes; with 31, 11 / 3 = 3 is below 4 and the image is refused.
  if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide || count > static_cast<uint64_t>(kMaxImagePixels) ||
      size < headerSize || (size - headerSize) / bytesPerPixel < count) {
    LogAt(kLogSource, __LINE__, badLine);
    return false;
  }
  width = static_cast<int32_t>(w);
  height = static_cast<int32_t>(h);
  pixelCount = static_cast<int32_t>(count);
  return true;
}

// An 'A' as fourth byte is refused, because that file has four bytes a pixel and a shorter header.
// The constructor's is16 decides which plane is filled.
bool RgbImage::LoadRgb(const uint8_t* bytes, size_t size) {
  Clear();
  if (!bytes || size < 4 || bytes[0] != 'R' || bytes[1] != 'G' || bytes[2] != 'B' || bytes[3] == 'A') {
    LogAt(kLogSource, __LINE__, "Bad RGB format.");
    return false;
  }
  if (!ReadHeader(bytes, size, 20, 3, "Bad RGB format.")) return false;
  bool ok = is16 ? ConvertRgbTo16(bytes + 20, width, height, false, nullptr) : ConvertRgbTo32(bytes + 20, width, height);
  // ReadHeader has already stored the size, so a failed allocation must reset it along with the
  // planes.
  if (!ok) Clear();
  return ok;
}

bool RgbImage::LoadRgba(const uint8_t* bytes, size_t size) {
  Clear();
  if (!bytes || size < 4 || bytes[0] != 'R' || bytes[1] != 'G' || bytes[2] != 'B' || bytes[3] != 'A') {
    LogAt(kLogSource, __LINE__, "Bad RGBA format.");
    return false;
  }
  if (!ReadHeader(bytes, size, 16, 4, "Bad RGBA format.")) return false;
  hasAlpha = true;
  // TOKEY is false, so the alpha survives loading: in alphaPlane for a 16-bit image, in planeArgb
  // for a 32-bit one.
  bool ok = is16 ? ConvertArgbTo16(bytes + 16, width, height, false, nullptr)
                 : ConvertArgbTo32(bytes + 16, width, height, false);
  if (!ok) Clear();
  return ok;
}

bool RgbImage::LoadFile(const std::string& name) {
  std::string ext;
  // Takes the text from the last dot on, in any letter case. A name without a dot leaves it empty
  // and is refused before any file is looked up.
  if (size_t dot = name.rfind('.'); dot != std::string::npos) ext = name.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext != ".rgb") return false;
  ResBuffer bytes;
  // A file of 0 bytes counts as not found.
  if (!ExtractFile(name, bytes) || bytes.size == 0) return false;
  if (!LoadRgb(bytes.data, bytes.size)) LogAt(kLogSource, __LINE__, "Failed to load image: ", name);
  return true;
}

bool RgbImage::LoadAlphaMap(const RgbImage& map) {
  // A plain 32-bit plane is first turned into an ARGB one by moving it, fully opaque until the
  // loop below sets the real alpha.
  if (!planeArgb && plane32) {
    for (int32_t i = 0; i < pixelCount; ++i) plane32[i] |= 0xFF000000u;
    planeArgb = std::move(plane32);
    hasAlpha = true;
  }
  if (width != map.width || height != map.height || !planeArgb || !map.plane32) {
    LogAt(kLogSource, __LINE__, "Wrong alpha map size");
    return false;
  }
  // A map pixel of 0x00408020 has green 0x80, so the colour 0x112233 becomes 0x80112233.
  for (int32_t i = 0; i < pixelCount; ++i)
    planeArgb[i] = (planeArgb[i] & 0x00FFFFFFu) | (((map.plane32[i] >> 8) & 0xFFu) << 24);
  return true;
}

// An image that is already 16-bit is left as it is, even when IS565IN differs from its layout.
// Alpha isn't kept: it becomes the key colour.
bool RgbImage::To16Bit(bool is565In) {
  if (is16) return true;
  bool ok = true;
  if (planeArgb) {
    // The old plane is moved to a local that lives until the conversion ends, so the image no
    // longer holds it while plane16 is built. is565 must be set before the call, since the
    // converter reads it for the layout and the key.
    std::unique_ptr<uint32_t[]> source = std::move(planeArgb);
    is16 = true;
    is565 = is565In;
    hasAlpha = false;
    ok = ConvertArgbTo16(nullptr, width, height, true, source.get());
  } else if (plane32) {
    std::unique_ptr<uint32_t[]> source = std::move(plane32);
    is16 = true;
    is565 = is565In;
    ok = ConvertRgbTo16(nullptr, width, height, true, source.get());
  } else {
    return true;
  }
  if (!ok) {
    is16 = false;
    Clear();
  }
  return ok;
}

// Does in place what loading with TOKEY does: 0xB4FFFFFF has alpha 180 and becomes 0xFF00FF,
// 0xB5102030 becomes 0x102030. The array is then handed over to plane32. An image without an ARGB
// plane is left alone and counts as success.
bool RgbImage::AlphaToKey() {
  if (!planeArgb) return true;
  for (int32_t i = 0; i < pixelCount; ++i) {
    uint32_t v = planeArgb[i];
    planeArgb[i] = (v >> 24) <= 180 ? kKey32 : (v & 0x00FFFFFFu);
  }
  if (pixelCount > 0) planeArgb[0] = kKey32;
  plane32 = std::move(planeArgb);
  return true;
}

namespace {

void PutU32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// Writes what ReadHeader expects: width at byte 8, height at byte 12. The RGB form has four more
// bytes before its pixels, so a 1 x 1 image takes 23 bytes as RGB and 20 as RGBA. Pixels are
// written as given, without the white and black rules.
std::vector<uint8_t> Encode(const uint32_t* pixels, int32_t width, int32_t height, bool alpha) {
  std::vector<uint8_t> v = {'R', 'G', 'B', static_cast<uint8_t>(alpha ? 'A' : 0)};
  PutU32(v, 0);
  PutU32(v, static_cast<uint32_t>(width));
  PutU32(v, static_cast<uint32_t>(height));
  if (!alpha) PutU32(v, 0);
  for (int32_t x = 0; x < width; ++x)
    for (int32_t y = 0; y < height; ++y) {
      uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      if (alpha) v.push_back(static_cast<uint8_t>(p >> 24));
      v.push_back(static_cast<uint8_t>(p >> 16));
      v.push_back(static_cast<uint8_t>(p >> 8));
      v.push_back(static_cast<uint8_t>(p));
    }
  return v;
}

}  // namespace

std::vector<uint8_t> EncodeRgbFile(const uint32_t* pixels, int32_t width, int32_t height) {
  return Encode(pixels, width, height, false);
}

std::vector<uint8_t> EncodeRgbaFile(const uint32_t* pixels, int32_t width, int32_t height) {
  return Encode(pixels, width, height, true);
}
