// ArgbImage: a 32-bit picture in memory for the 3D self-test, read from a bitmap file and drawn as a quad.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/quad.h"

class ArgbImage {
 public:
  ArgbImage() = default;
  virtual ~ArgbImage() = default;
  ArgbImage(const ArgbImage&) = delete;
  ArgbImage& operator=(const ArgbImage&) = delete;

  // New pixels when both sizes are positive (nothing otherwise); false only when
  // they cannot be had.
  bool Create(int32_t width, int32_t height);
  void Free();
  void Fill(uint32_t value);
  // Reads a bitmap file through the resources: every pixel 0xFFRRGGBB, and those of
  // the top-left pixel's colour transparent (alpha 0).
  bool LoadBmp(const std::string& fileName);
  // Clears all of TEXTURE and copies the image to its top-left part; reports its size.
  bool CopyToTexture(platform::Surface& texture, int32_t* textureWidth, int32_t* textureHeight) const;
  // The image as one texture-sized quad at (X, Y) with the vertex colour COLOUR.
  bool DrawQuad(platform::Device3D& device, const std::shared_ptr<platform::Surface>& texture, float x, float y,
                uint32_t colour) const;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  uint32_t Pixel(int32_t x, int32_t y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::unique_ptr<uint32_t[]> pixels_;
};
