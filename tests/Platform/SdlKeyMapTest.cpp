// SDL's keys as the game's virtual-key codes, and the characters SDL reports no text for.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "sdl/sdl_video.h"

using namespace platform;

namespace {
// Feeds hand-made SDL key records to VirtualKeyFor and ControlCharFor and compares the codes they
// return, with no window or event queue involved. Sym zeroes the record and sets scancode, keycode
// and modifiers, with no modifier unless one is given. The first function turns a record into a
// virtual key; the second takes the record together with that key and gives a control character,
// or 0 when there is none to send.
SDL_Keysym Sym(SDL_Scancode sc, SDL_Keycode k, Uint16 mod = KMOD_NONE) {
  SDL_Keysym s{};
  s.scancode = sc;
  s.sym = k;
  s.mod = mod;
  return s;
}
}  // namespace

TEST(SdlKeyMap, KeysBecomeVirtualKeyCodes) {
  struct Row {
    SDL_Scancode sc;
    SDL_Keycode k;
    int vk;
  };
  // The second row has the scancode of Q with the keycode of A and expects 'A', so letters follow
  // the keycode. Both Enter keys share one code, Shift and Control drop their side, and a key
  // without a counterpart, such as Mute, gives 0.
  for (const Row& r : {Row{SDL_SCANCODE_A, SDLK_a, 'A'}, Row{SDL_SCANCODE_Q, SDLK_a, 'A'},  // the layout's letter
                       Row{SDL_SCANCODE_0, SDLK_0, '0'}, Row{SDL_SCANCODE_F1, SDLK_F1, key::F1},
                       Row{SDL_SCANCODE_F12, SDLK_F12, key::F12}, Row{SDL_SCANCODE_LEFT, SDLK_LEFT, key::Left},
                       Row{SDL_SCANCODE_DOWN, SDLK_DOWN, key::Down}, Row{SDL_SCANCODE_RETURN, SDLK_RETURN, key::Return},
                       Row{SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, key::Return},
                       Row{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, key::Escape}, Row{SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, key::Grave},
                       Row{SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, key::Shift}, Row{SDL_SCANCODE_RCTRL, SDLK_RCTRL, key::Control},
                       Row{SDL_SCANCODE_LALT, SDLK_LALT, key::Alt},
                       Row{SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, key::PageUp}, Row{SDL_SCANCODE_MUTE, SDLK_MUTE, 0}}) {
    EXPECT_EQ(sdl::VirtualKeyFor(Sym(r.sc, r.k)), r.vk) << SDL_GetScancodeName(r.sc);
  }
}

// The keypad: numbers with Num Lock on (their characters come from SDL's text),
// cursor keys with it off, as the labels under the numbers say.
TEST(SdlKeyMap, TheKeypadFollowsNumLock) {
  struct Row {
    SDL_Scancode sc;
    SDL_Keycode k;
    int numLockOn;
    int numLockOff;
  };
  // The digit codes are consecutive from Numpad0, so keypad 7 is Numpad0 + 7 with Num Lock on and
  // Home with it off.
  for (const Row& r : {Row{SDL_SCANCODE_KP_0, SDLK_KP_0, key::Numpad0, key::Insert},
                       Row{SDL_SCANCODE_KP_1, SDLK_KP_1, key::Numpad0 + 1, key::End},
                       Row{SDL_SCANCODE_KP_2, SDLK_KP_2, key::Numpad0 + 2, key::Down},
                       Row{SDL_SCANCODE_KP_3, SDLK_KP_3, key::Numpad0 + 3, key::PageDown},
                       Row{SDL_SCANCODE_KP_4, SDLK_KP_4, key::Numpad0 + 4, key::Left},
                       Row{SDL_SCANCODE_KP_5, SDLK_KP_5, key::Numpad0 + 5, key::Clear},
                       Row{SDL_SCANCODE_KP_6, SDLK_KP_6, key::Numpad0 + 6, key::Right},
                       Row{SDL_SCANCODE_KP_7, SDLK_KP_7, key::Numpad0 + 7, key::Home},
                       Row{SDL_SCANCODE_KP_8, SDLK_KP_8, key::Numpad0 + 8, key::Up},
                       Row{SDL_SCANCODE_KP_9, SDLK_KP_9, key::Numpad0 + 9, key::PageUp},
                       Row{SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, key::Decimal, key::Delete},
                       // Keys without a second meaning stay what they are.
                       Row{SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, key::Add, key::Add},
                       Row{SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, key::Return, key::Return}}) {
    // The Num Lock state travels in the modifier bits of the record itself, so the same key is
    // asked twice, with and without KMOD_NUM.
    EXPECT_EQ(sdl::VirtualKeyFor(Sym(r.sc, r.k, KMOD_NUM)), r.numLockOn) << SDL_GetScancodeName(r.sc);
    EXPECT_EQ(sdl::VirtualKeyFor(Sym(r.sc, r.k)), r.numLockOff) << SDL_GetScancodeName(r.sc);
  }
}

TEST(SdlKeyMap, ControlCharactersComeFromTheKeyItself) {
  EXPECT_EQ(sdl::ControlCharFor(Sym(SDL_SCANCODE_RETURN, SDLK_RETURN), key::Return), 0x0D);
  EXPECT_EQ(sdl::ControlCharFor(Sym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), key::Escape), 0x1B);
  EXPECT_EQ(sdl::ControlCharFor(Sym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), key::Back), 0x08);
  EXPECT_EQ(sdl::ControlCharFor(Sym(SDL_SCANCODE_TAB, SDLK_TAB), key::Tab), 0x09);
  // Control with a letter gives the letter's place in the alphabet: 'C' - 'A' + 1 = 3. Without
  // Control the same key must give 0, or its character would arrive twice.
  EXPECT_EQ(sdl::ControlCharFor(Sym(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), 'C'), 3);
  EXPECT_EQ(sdl::ControlCharFor(Sym(SDL_SCANCODE_C, SDLK_c), 'C'), 0);  // text comes from SDL
  // A cursor key has a virtual key but no character, so the answer is 0.
  EXPECT_EQ(sdl::ControlCharFor(Sym(SDL_SCANCODE_LEFT, SDLK_LEFT), key::Left), 0);
}
