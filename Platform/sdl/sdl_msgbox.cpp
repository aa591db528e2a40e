// The message box drawn in a window of its own: placed in the middle of the screen and given the
// keyboard, so it can be answered with Enter, Esc or a click also where no window manager places
// or focuses windows (the system's box is positioned against its owner and left without focus).
#include "sdl/sdl_msgbox.h"

#include <algorithm>
#include <vector>

#include "common/msgbox_font.h"
#include "common/msgbox_layout.h"
#include "platform/keys.h"
#include "sdl/sdl_video.h"

namespace platform::sdl {

namespace {

using detail::BoxButton;
using detail::BoxLayout;

// About eighty characters of the font to a line at most.
constexpr int kMaxTextWidth = 560;
// Room between the lines beside the font's own.
constexpr int kLineGap = 3;

struct Colour {
  Uint8 r, g, b;
};
constexpr Colour kFace{224, 224, 228};
constexpr Colour kText{16, 16, 24};
constexpr Colour kFrame{96, 96, 112};
constexpr Colour kButton{244, 244, 248};
constexpr Colour kPressed{200, 200, 210};

void Fill(SDL_Renderer* r, const Rect& rect, Colour c) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
  SDL_Rect s{rect.left, rect.top, rect.Width(), rect.Height()};
  SDL_RenderFillRect(r, &s);
}

void Frame(SDL_Renderer* r, const Rect& rect, Colour c, int thickness) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
  for (int i = 0; i < thickness; ++i) {
    SDL_Rect s{rect.left + i, rect.top + i, rect.Width() - 2 * i, rect.Height() - 2 * i};
    SDL_RenderDrawRect(r, &s);
  }
}

// The font's strip as a texture of white whose alpha is the coverage, drawn tinted.
SDL_Texture* FontTexture(SDL_Renderer* r) {
  const int w = detail::BoxFontStripWidth(), h = detail::BoxFontHeight();
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
  const uint8_t* coverage = detail::BoxFontStrip();
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (Uint32{coverage[i]} << 24) | 0xFFFFFFu;
  SDL_UpdateTexture(t, nullptr, pixels.data(), w * static_cast<int>(sizeof(Uint32)));
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t, kText.r, kText.g, kText.b);
  return t;
}

// TEXT with the top of its line at Y, the pen starting at X.
void Text(SDL_Renderer* r, SDL_Texture* font, int x, int y, const std::string& text) {
  const int h = detail::BoxFontHeight();
  int pen = 0;  // 1/64 pixels
  for (size_t pos = 0; pos < text.size();) {
    const size_t len = detail::BoxCharLength(text, pos);
    const detail::BoxGlyph g = detail::BoxFontGlyph(std::string_view(text).substr(pos, len));
    if (g.width > 0) {
      const SDL_Rect src{g.x, 0, g.width, h};
      const SDL_Rect dst{x + (pen + 32) / 64 + g.left, y, g.width, h};
      SDL_RenderCopy(r, font, &src, &dst);
    }
    pen += g.advance64;
    pos += len;
  }
}

void Draw(SDL_Renderer* r, SDL_Texture* font, const BoxLayout& box, const std::vector<BoxButton>& buttons, int focused,
          int pressed) {
  Fill(r, Rect{0, 0, box.width, box.height}, kFace);
  Frame(r, Rect{0, 0, box.width, box.height}, kFrame, 1);
  for (size_t i = 0; i < box.lines.size(); ++i)
    Text(r, font, box.textLeft, box.textTop + static_cast<int>(i) * box.lineHeight, box.lines[i]);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Rect& b = box.buttons[i];
    Fill(r, b, static_cast<int>(i) == pressed ? kPressed : kButton);
    Frame(r, b, kFrame, static_cast<int>(i) == focused ? 2 : 1);
    const int w = detail::BoxTextWidth(buttons[i].label, detail::BoxFontAdvance);
    Text(r, font, b.left + (b.Width() - w) / 2, b.top + (b.Height() - detail::BoxFontHeight()) / 2, buttons[i].label);
  }
  SDL_RenderPresent(r);
}

}  // namespace

int ShowDrawnMessageBox(SDL_Window* owner, const std::string& text, const std::string& caption, uint32_t flags) {
  if (!IsVideoThread() || !EnsureVideo()) return -1;
  const std::vector<BoxButton> buttons = detail::BoxButtons(flags);
  const BoxLayout box =
      detail::LayOutBox(text, buttons, detail::BoxFontAdvance, detail::BoxFontHeight() + kLineGap, kMaxTextWidth);

  SDL_Window* win = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* font = nullptr;
  int scale = 1;
  Uint32 hadKeyboard = 0;  // the box takes the keyboard from this window, else from its owner
  {
    std::lock_guard<std::recursive_mutex> lock(VideoLock());
    if (SDL_Window* k = SDL_GetKeyboardFocus() ? SDL_GetKeyboardFocus() : owner) hadKeyboard = SDL_GetWindowID(k);
    // The screen the owner is on, else the first; a very dense one gets the letters doubled.
    const int display = owner ? std::max(SDL_GetWindowDisplayIndex(owner), 0) : 0;
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(display, &bounds) != 0) return -1;
    const Rect screen{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    scale = detail::BoxScale(screen, box.width, box.height);
    const Rect place = detail::PlaceBox(screen, box.width * scale, box.height * scale);
    win = SDL_CreateWindow(caption.c_str(), place.left, place.top, place.Width(), place.Height(),
                           SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
    if (!win) return -1;
    renderer = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
      SDL_DestroyWindow(win);
      return -1;
    }
    font = FontTexture(renderer);
    if (!font) {
      SDL_DestroyRenderer(renderer);
      SDL_DestroyWindow(win);
      return -1;
    }
    SDL_RenderSetScale(renderer, static_cast<float>(scale), static_cast<float>(scale));
    SDL_ShowWindow(win);
    SDL_RaiseWindow(win);
    SDL_SetWindowInputFocus(win);
  }
  const Uint32 id = SDL_GetWindowID(win);
  int focused = detail::BoxDefaultButton(buttons);
  int pressed = -1;
  int result = -1;
  bool redraw = true;
  // What belongs to the other windows waits until the box is answered, as their messages
  // would; their input is not theirs while the box is open.
  std::vector<SDL_Event> kept;
  while (result < 0) {
    SDL_Event e;
    bool got;
    {
      std::lock_guard<std::recursive_mutex> lock(VideoLock());
      if (redraw) Draw(renderer, font, box, buttons, focused, pressed);
      redraw = false;
      got = SDL_PollEvent(&e) != 0;
    }
    if (!got) {
      SDL_Delay(10);
      continue;
    }
    switch (e.type) {
      case SDL_KEYDOWN:
        if (e.key.windowID != id) break;
        result = detail::BoxKeyAnswer(buttons, VirtualKeyFor(e.key.keysym), (e.key.keysym.mod & KMOD_SHIFT) != 0,
                                      &focused);
        redraw = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.windowID != id || e.button.button != SDL_BUTTON_LEFT) break;
        pressed = detail::BoxButtonAt(box, e.button.x / scale, e.button.y / scale);
        if (pressed >= 0) focused = pressed;
        redraw = true;
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.windowID != id || e.button.button != SDL_BUTTON_LEFT) break;
        if (pressed >= 0 && detail::BoxButtonAt(box, e.button.x / scale, e.button.y / scale) == pressed)
          result = buttons[static_cast<size_t>(pressed)].answer;
        pressed = -1;
        redraw = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != id) {
          kept.push_back(e);
        } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          result = detail::BoxCloseAnswer(buttons);
        } else {
          redraw = true;
        }
        break;
      case SDL_QUIT: kept.push_back(e); break;
      default: break;
    }
  }
  std::lock_guard<std::recursive_mutex> lock(VideoLock());
  SDL_DestroyTexture(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(win);
  for (SDL_Event& e : kept) SDL_PushEvent(&e);
  // The keyboard goes back to the window that had it: with no window manager nobody else gives
  // it back, and the game waits, paused, for its window to be active again.
  if (SDL_Window* back = hadKeyboard ? SDL_GetWindowFromID(hadKeyboard) : nullptr) {
    if ((SDL_GetWindowFlags(back) & (SDL_WINDOW_SHOWN | SDL_WINDOW_MINIMIZED)) == SDL_WINDOW_SHOWN) {
      SDL_RaiseWindow(back);
      SDL_SetWindowInputFocus(back);
    }
  }
  return result;
}

}  // namespace platform::sdl
