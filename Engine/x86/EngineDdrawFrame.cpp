// EngineDdraw: the frame bracket, sprites, text, the drawn cursor, blits onto other surfaces.
#include <cstring>

#include "EngineDdraw.h"
#include "EngineFrameClock.h"
#include "EngineLog.h"
#include "SurfaceManager.h"
#include "platform/present.h"
#include "platform/window.h"

namespace {
using platform::DisplayResult;
// A macro rather than a function, so that __LINE__ gives the line of the call being logged.
#define DDLOG(...) LogAt("Engine\\x86\\EngineDdraw", __LINE__, __VA_ARGS__)

}  // namespace

// A blit that fails fails again at every frame, 60 times a second: each place says a failure
// once, and again only after it went through in between, so the log can't grow without end.
void EngineDdraw::CheckFrameStep(int place, int32_t line, const char* text, DisplayResult r) {
  // PLACE indexes four slots, so callers may pass 0 to 3; each frame step keeps its own number, or
  // one step's success would reopen another's log line.
  DisplayResult& said = saidFailure_[place];
  // Ok, or the same code as last time, logs nothing. The sequence Generic, Generic, Ok, Generic is
  // logged twice, at the first and the last; a change from one failure code to another is logged
  // too.
  if (r == DisplayResult::Ok || r == said) {
    said = r;
    return;
  }
  said = r;
  LogAt("Engine\\x86\\EngineDdraw", line, text, DdrawErrorText(r));
}

// Opens a frame. On the 3D path it begins the scene that PresentFrame ends, so each call needs a
// FlipLocked after it, also when ERASE is false. The lock is held for this call only, not until
// the flip.
void EngineDdraw::EraseLocked(bool erase) {
  platform::ScopedLock lock(displayLock);
  if (erase) Erase();
  if (direct3D && device) {
    using platform::RenderState;
    device->BeginScene();
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetRenderState(RenderState::DitherEnable, 0);
    device->SetRenderState(RenderState::SpecularEnable, 0);
    // With depth writes and the depth test off, whatever is drawn later covers what is already
    // there: the order of the draw calls is the layering.
    device->SetRenderState(RenderState::ZWriteEnable, 0);
    device->SetRenderState(RenderState::ZEnable, 0);
    device->SetRenderState(RenderState::CullMode, platform::kCullNone);
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetRenderState(RenderState::ColorKeyBlendEnable, 1);
    device->SetRenderState(RenderState::ColorKeyEnable, 1);
    // The blend is source * a + target * (1 - a): an alpha of 255 replaces the pixel, 128 mixes
    // about half and half, 0 leaves it as it was.
    device->SetRenderState(RenderState::SrcBlend, static_cast<uint32_t>(platform::Blend::SrcAlpha));
    device->SetRenderState(RenderState::DestBlend, static_cast<uint32_t>(platform::Blend::InvSrcAlpha));
    device->SetTextureStageState(0, platform::StageState::AlphaOp, platform::kOpModulate);
  }
  if (gSurfaceManager) gSurfaceManager->ClearFrameCounts();
}

// Closes the frame. The cursor is drawn last so that it lies above everything else. DrawCursor
// reaches DrawSprite, which takes displayLock again, so the lock has to let its owning thread
// enter twice.
void EngineDdraw::FlipLocked() {
  platform::ScopedLock lock(displayLock);
  DrawCursor();
  Flip();
}

void EngineDdraw::Erase() {
  if (direct3D && device) {
    // Opaque black, and 1.0 as the farthest depth.
    device->Clear(0xFF000000u, 1.0f, 0);
    return;
  }
  if (!backBuffer) return;
  // A surface that is still locked or has a device context out can't be blitted to, so both are
  // given back before the fill. PresentFrame does the same before it copies.
  if (backSurface) {
    backSurface->Unlock();
    backSurface->ReleaseDC();
  }
  DisplayResult r = backBuffer->Fill(0);
  // A lost surface is restored instead of logged, and the fill isn't repeated in this call.
  if (r == DisplayResult::SurfaceLost) RestoreSurfaces();
  else CheckFrameStep(0, __LINE__, "Erase:: Blt failed: ", r);
}

void EngineDdraw::Flip() {
  const uint32_t now = FrameClock();
  PresentFrame();
  // The frame rate counts the frames that reached the window since the last flip (the
  // presenter may show a frame later, or let a newer one take its place), so it says what
  // the player sees rather than what was drawn.
  const uint64_t shown = platform::CurrentPresenter().FramesShown();
  // May be 0, 1 or more: when the presenter's count goes from 120 to 122 between two flips, 2
  // frames are added.
  const int32_t fresh = static_cast<int32_t>(shown - shownSeen_);
  shownSeen_ = shown;
  // Zero means that no counting window is open; RestartFrameCount sets it so, and the next flip
  // opens one.
  if (frameWindowStart == 0) frameWindowStart = now;
  // Elapsed time, so that a clock that wraps (or was set back) closes the window rather than
  // holding it open until the clock comes round again.
  if (now - frameWindowStart < 1000u) {
    frameCount += fresh;
  } else {
    frameRate = frameCount;
    frameCount = 0;
    frameWindowStart = now;
  }
}

// Catches up with the presenter's count, so frames shown before the call don't enter the new
// window. FrameRate() keeps its old value until that window closes.
void EngineDdraw::RestartFrameCount() {
  frameCount = 0;
  frameWindowStart = 0;
  shownSeen_ = platform::CurrentPresenter().FramesShown();
}

// Ends the scene first, since the drawing buffer may only be copied once the 3D drawing into it is
// closed. Then the buffer goes to the screen by a copy and a flip (full screen) or by one blit
// into the client area (windowed).
void EngineDdraw::PresentFrame() {
  if (direct3D && device) device->EndScene();
  if (!backBuffer || !primary) return;
  if (backSurface) {
    backSurface->Unlock();
    backSurface->ReleaseDC();
  }
  if (!builtWindowed_) {
    // The picture is copied to the flip buffer and that one is flipped, so the drawing buffer
    // itself keeps its contents for the next frame.
    if (flipBuffer) {
      DisplayResult r = flipBuffer->Blt(nullptr, *backBuffer, nullptr);
      if (r == DisplayResult::SurfaceLost) {
        RestoreSurfaces();
        return;
      }
      CheckFrameStep(1, __LINE__, "Flip:: Blt failed: ", r);
      r = primary->Flip();
      if (r == DisplayResult::SurfaceLost) RestoreSurfaces();
      else CheckFrameStep(2, __LINE__, "Flip:: Flip failed: ", r);
    }
    return;
  }
  platform::Rect client;
  // The client rectangle is relative to the window, while the primary surface is the whole screen,
  // so both corners are converted. An 800 x 600 client area at screen point (100, 50) gives {100,
  // 50, 900, 650}.
  platform::GetClientRect(window_, &client);
  int l = client.left, t = client.top, r0 = client.right, b = client.bottom;
  platform::ClientToScreen(window_, &l, &t);
  platform::ClientToScreen(window_, &r0, &b);
  platform::Rect dst{l, t, r0, b};
  // No source rectangle means the whole drawing buffer, which is stretched when the client area
  // has another size.
  DisplayResult r = primary->Blt(&dst, *backBuffer, nullptr);
  if (r == DisplayResult::SurfaceLost) RestoreSurfaces();
  else CheckFrameStep(3, __LINE__, "Flip:: Blt failed: ", r);
}

// ALPHA counts only with useAlpha and should lie in 0..255: the cast keeps the low eight bits, so
// 256 would become 0.
void EngineDdraw::DrawSprite(int32_t x, int32_t y, const std::string& file, bool useKey, bool useAlpha,
                             int32_t alpha) {
  platform::ScopedLock lock(displayLock);
  EngineSurface* s = gSurfaceManager ? gSurfaceManager->GetSurface(file) : nullptr;
  if (!s) {
    DDLOG("Unable to get surface from: ", file);
    return;
  }
  if (!useAlpha) s->Draw(x, y, useKey);
  else s->DrawAlpha(x, y, useKey, static_cast<uint8_t>(alpha));
}

// Takes no display lock itself, unlike DrawSprite, so the caller has to hold it, as FlipLocked
// does for the cursor's hint.
void EngineDdraw::DrawText(int32_t font, int32_t x, int32_t y, const std::string& text, bool useAlpha,
                           int32_t alpha) {
  if (!fonts || fonts->Empty()) return;
  EngineFont* f = &fonts->At(font);
  // An index outside the list also ends here, because At then returns a font that isn't loaded;
  // font 0 steps in.
  if (!f->loaded) f = &fonts->At(0);
  SurfaceLockGuard guard(backSurface.get(), useAlpha && gAlphaSwitch);
  // Wide, so a very long text walks off the buffer instead of overflowing.
  int64_t pen = x;
  for (char c : text) {
    if (c == '\0') break;
    if (pen > INT32_MAX / 2 || pen < INT32_MIN / 2) break;  // far beyond any buffer
    // With x = 100 and glyphs 8 and 6 wide, the characters start at 100 and 108 and the pen ends
    // at 114. A character without a glyph adds 0, so a line break doesn't start a new line.
    pen += f->DrawChar(c, static_cast<int32_t>(pen), y, useAlpha, static_cast<uint8_t>(alpha));
  }
}

void EngineDdraw::DrawTextCentred(int32_t font, const RECT& rect, const std::string& text, bool useAlpha,
                                  int32_t alpha) {
  SIZE e{0, 0};
  TextExtent(font, text, e);
  // For a rectangle from 100 to 300 and a text 51 wide, x = 100 + (100 - 25) = 175. A text wider
  // than the rectangle sticks out on both sides: 251 wide starts at 75.
  int32_t x = rect.left + ((rect.right - rect.left) / 2 - e.cx / 2);
  int32_t y = rect.top + ((rect.bottom - rect.top) / 2 - e.cy / 2);
  DrawText(font, x, y, text, useAlpha, alpha);
}

void EngineDdraw::TextExtent(int32_t font, const std::string& text, SIZE& out) {
  if (!fonts || fonts->Empty()) {
    out = SIZE{0, 0};
    return;
  }
  EngineFont* f = &fonts->At(font);
  if (!f->loaded) f = &fonts->At(0);
  f->TextExtent(text, out.cx, out.cy);
}

void EngineDdraw::SetCursor(const std::string& file, bool centred) {
  // The size is looked up once here; DrawCursor relies on it for centring and for placing the
  // hint.
  cursor.size = gSurfaceManager ? gSurfaceManager->GetSurfaceSize(file) : SIZE{0, 0};
  cursor.file = file;
  cursor.centred = centred;
}

// The pointer and the hint stay as they are. The next DrawCursor therefore draws at (0, 0) and
// then takes over the pointer.
void EngineDdraw::ResetCursor() {
  cursor.position = POINT{0, 0};
  cursor.size = SIZE{0, 0};
  cursor.centred = false;
  cursor.visible = true;
  cursor.file = kDefaultCursorFile;
}

void EngineDdraw::DrawCursor() {
  if (!paintEnabled || !cursor.visible || cursor.file.empty()) return;
  // For a 32 x 32 image at (200, 150), centred puts the sprite at (184, 134) and the hint at (217,
  // 134); otherwise they go to (200, 150) and (233, 150).
  const int32_t w = cursor.size.cx, h = cursor.size.cy, cx = cursor.position.x, cy = cursor.position.y;
  if (cursor.centred) {
    DrawSprite(cx - w / 2, cy - h / 2, cursor.file, true, false, 0);
    if (!cursor.hint.empty()) DrawText(0, cx + w / 2 + 1, cy - h / 2, cursor.hint, false, 0);
  } else {
    DrawSprite(cx, cy, cursor.file, true, false, 0);
    if (!cursor.hint.empty()) DrawText(0, cx + w + 1, cy, cursor.hint, false, 0);
  }
  // Taken over after drawing, so each drawn cursor shows the position stored by the draw before
  // it.
  cursor.position = cursor.pointer;
}

void EngineDdraw::SetCursorPos(const POINT& point) {
  // The window layer maps client points to the screen, scaled full screen included.
  platform::WarpCursor(window_, point.x, point.y);
}

DisplayResult EngineDdraw::BltFast(platform::Surface* destination, int32_t destinationWidth, int32_t destinationHeight,
                                   const std::string& file, bool useKey, int32_t x, int32_t y) {
  EngineSurface* source = gSurfaceManager ? gSurfaceManager->GetSurface(file) : nullptr;
  if (!source || !destination) return DisplayResult::Generic;
  RECT src;
  POINT dst;
  if (!ClipBlitRect(*source, RECT{0, 0, destinationWidth, destinationHeight}, x, y, src, dst))
    return DisplayResult::Generic;
  // 0xFFFFFFFF marks an image without a key colour; none is set then.
  if (useKey && source->keyColor != 0xFFFFFFFFu) source->surface->SetColorKey(source->keyColor);
  DisplayResult r = destination->BltFast(dst.x, dst.y, *source->surface,
                                         platform::Rect{src.left, src.top, src.right, src.bottom}, useKey);
  // The destination may belong to someone else, so it is restored separately. The blit isn't
  // repeated; the returned code tells the caller that nothing was drawn.
  if (r == DisplayResult::SurfaceLost) {
    RestoreSurfaces();
    destination->Restore();
    return r;
  }
  if (r != DisplayResult::Ok) DDLOG("BltFast failed: ", DdrawErrorText(r));
  return r;
}

DisplayResult EngineDdraw::BltFastTo(EngineSurface& destination, const std::string& file, bool useKey, int32_t x,
                                     int32_t y) {
  return BltFast(destination.surface.get(), destination.imageWidth, destination.imageHeight, file, useKey, x, y);
}

void EngineDdraw::CreateSurface(std::shared_ptr<platform::Surface>* out, int32_t& w, int32_t& h) {
  // An image of 100 x 60 gets a texture of 128 x 64. W and H change in the caller too, so the
  // caller must keep the image's own size elsewhere if it needs it.
  if (direct3D) {
    w = NextPowerOfTwo(w);
    h = NextPowerOfTwo(h);
  }
  DisplayResult r = !directDraw ? DisplayResult::NotInitialized
                    : direct3D  ? platform::CreateTexture(*directDraw, w, h, out)
                                : directDraw->CreateOffscreen(w, h, false, out);
  if (r != DisplayResult::Ok || !*out) {
    DDLOG("Unable create surface.");
    LogNumberAt("Engine\\x86\\EngineDdraw", __LINE__, "Surface width: ", w);
    LogNumberAt("Engine\\x86\\EngineDdraw", __LINE__, "Surface height: ", h);
    // Must not return: the code below dereferences *out.
    FatalExit();
  }
  // Zero-filled by the display already; the lock checks that the memory is reachable.
  uint8_t* bits = nullptr;
  int pitch = 0;
  if ((*out)->Lock(&bits, &pitch) == DisplayResult::Ok) {
    // The pitch is the row length in bytes, padding included, and may exceed the visible width;
    // the cast keeps the product out of int arithmetic.
    std::memset(bits, 0, static_cast<size_t>(pitch) * (*out)->Height());
    (*out)->Unlock();
  }
}
