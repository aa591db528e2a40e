// D3DTester: before the display tries its 3D path, one frame of blended quads drawn off screen decides whether it may.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "EngineD3DArgbImage.h"
#include "platform/display.h"
#include "platform/quad.h"

class D3DTester {
 public:
  D3DTester();  // loads the display driver
  virtual ~D3DTester();
  D3DTester(const D3DTester&) = delete;
  D3DTester& operator=(const D3DTester&) = delete;

  // True when every call of the set-up and of the test frame succeeded. EXISTING is
  // the display's own object when it has one (the display passes none).
  bool TestD3D(uint32_t window, platform::Display* existing);

  bool Init(uint32_t window, platform::Display* existing);
  bool RunTest();
  void Release();

  // Both log one line; Warning returns true and Error false, so a step can end with it.
  static bool Warning(const char* text);
  static bool Error(const std::string& text);

 private:
  bool CreateTexture(int32_t width, int32_t height);
  bool SetState(platform::RenderState state, uint32_t value, const char* name);
  bool SetBlend(platform::Blend source, const char* sourceName, platform::Blend destination,
                const char* destinationName);

  platform::Display* directDraw_ = nullptr;  // the test's display object (or the one it was given)
  std::unique_ptr<platform::Display> ownDirectDraw_;
  std::shared_ptr<platform::Surface> primary_;
  std::shared_ptr<platform::Surface> backBuffer_;
  std::shared_ptr<platform::Surface> texture_;
  std::unique_ptr<platform::Direct3D> direct3D_;
  std::unique_ptr<platform::Device3D> device_;
  void* ddrawModule_ = nullptr;
  ArgbImage image_;
};

// The bit of a texture format in the word the enumeration fills: 1 A8R8G8B8, 2 A4R4G4B4,
// 4 R5G6B5, 8 eight-bit palette, 0 anything else.
uint32_t TextureFormatBit(const platform::TextureFormat& format);
bool EnumTextureFormatsCallback(const platform::TextureFormat& format, uint32_t* bits);
// The smallest power of two strictly above N (1 to 65535); 131072 from 65536 on; 0 for 0.
int32_t PowerOfTwoAbove(int32_t n);
