// SDL keys to the virtual-key codes the game knows.
#include "platform/keys.h"
#include "sdl/sdl_video.h"

namespace platform::sdl {

// Turns an SDL key press into the virtual-key code and, separately, the control character it
// carries. The code is looked up in three steps: the layout's own letter or digit, then the keypad
// as cursor keys when Num Lock is off, then the key's physical position. ControlCharFor takes a
// virtual-key code as its input, so its Ctrl letters follow whatever the lookup settled on.
int VirtualKeyFor(const SDL_Keysym& sym) {
  SDL_Keycode k = sym.sym;
  // Letters and digits follow the layout, as the key's label does.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<int>(k - SDLK_a) + 'A';
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<int>(k - SDLK_0) + '0';
  // With Num Lock off the keypad is a second set of cursor keys, as its labels say:
  // its 4 must steer like Left, not arrive as the numpad code (which the game would
  // take for the letter 'd').
  if (!(sym.mod & KMOD_NUM)) {
    switch (sym.scancode) {
      case SDL_SCANCODE_KP_0: return key::Insert;
      case SDL_SCANCODE_KP_1: return key::End;
      case SDL_SCANCODE_KP_2: return key::Down;
      case SDL_SCANCODE_KP_3: return key::PageDown;
      case SDL_SCANCODE_KP_4: return key::Left;
      case SDL_SCANCODE_KP_5: return key::Clear;
      case SDL_SCANCODE_KP_6: return key::Right;
      case SDL_SCANCODE_KP_7: return key::Home;
      case SDL_SCANCODE_KP_8: return key::Up;
      case SDL_SCANCODE_KP_9: return key::PageUp;
      case SDL_SCANCODE_KP_PERIOD: return key::Delete;
      // Keypad keys without a cursor meaning, such as Enter and plus, go on to the switch below,
      // whatever Num Lock says.
      default: break;
    }
  }
  switch (sym.scancode) {
    // Reached when the layout gives no Latin letter, as on a Cyrillic one: the key in the Q
    // position is 16 places after A, so it still yields 'Q'.
    case SDL_SCANCODE_A ... SDL_SCANCODE_Z: return static_cast<int>(sym.scancode - SDL_SCANCODE_A) + 'A';
    // Scancodes run 1 to 9 and then 0, unlike the characters, so 0 needs its own case. Layouts
    // with symbols on the unshifted top row get their digits here.
    case SDL_SCANCODE_1 ... SDL_SCANCODE_9: return static_cast<int>(sym.scancode - SDL_SCANCODE_1) + '1';
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return key::Return;
    case SDL_SCANCODE_ESCAPE: return key::Escape;
    case SDL_SCANCODE_BACKSPACE: return key::Back;
    case SDL_SCANCODE_TAB: return key::Tab;
    case SDL_SCANCODE_SPACE: return key::Space;
    case SDL_SCANCODE_MINUS: return key::Minus;
    case SDL_SCANCODE_EQUALS: return key::Plus;
    case SDL_SCANCODE_LEFTBRACKET: return key::LBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return key::RBracket;
    case SDL_SCANCODE_BACKSLASH: case SDL_SCANCODE_NONUSHASH: return key::Backslash;
    case SDL_SCANCODE_SEMICOLON: return key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return key::Quote;
    case SDL_SCANCODE_GRAVE: return key::Grave;
    case SDL_SCANCODE_COMMA: return key::Comma;
    case SDL_SCANCODE_PERIOD: return key::Period;
    case SDL_SCANCODE_SLASH: return key::Slash;
    case SDL_SCANCODE_NONUSBACKSLASH: return 0xE2;
    case SDL_SCANCODE_CAPSLOCK: return key::CapsLock;
    case SDL_SCANCODE_F1 ... SDL_SCANCODE_F12: return static_cast<int>(sym.scancode - SDL_SCANCODE_F1) + key::F1;
    case SDL_SCANCODE_PRINTSCREEN: return key::PrintScreen;
    case SDL_SCANCODE_SCROLLLOCK: return key::ScrollLock;
    case SDL_SCANCODE_PAUSE: return key::Pause;
    case SDL_SCANCODE_INSERT: return key::Insert;
    case SDL_SCANCODE_HOME: return key::Home;
    case SDL_SCANCODE_PAGEUP: return key::PageUp;
    case SDL_SCANCODE_DELETE: return key::Delete;
    case SDL_SCANCODE_END: return key::End;
    case SDL_SCANCODE_PAGEDOWN: return key::PageDown;
    case SDL_SCANCODE_RIGHT: return key::Right;
    case SDL_SCANCODE_LEFT: return key::Left;
    case SDL_SCANCODE_DOWN: return key::Down;
    case SDL_SCANCODE_UP: return key::Up;
    case SDL_SCANCODE_NUMLOCKCLEAR: return key::NumLock;
    case SDL_SCANCODE_KP_DIVIDE: return key::Divide;
    case SDL_SCANCODE_KP_MULTIPLY: return key::Multiply;
    case SDL_SCANCODE_KP_MINUS: return key::Subtract;
    case SDL_SCANCODE_KP_PLUS: return key::Add;
    // Num Lock is on here, since the earlier switch has taken these keys otherwise. The range
    // begins at 1, hence the extra one: keypad 7 gives 6 + Numpad0 + 1, which is Numpad0 + 7.
    case SDL_SCANCODE_KP_1 ... SDL_SCANCODE_KP_9: return static_cast<int>(sym.scancode - SDL_SCANCODE_KP_1) + key::Numpad0 + 1;
    case SDL_SCANCODE_KP_0: return key::Numpad0;
    case SDL_SCANCODE_KP_PERIOD: return key::Decimal;
    case SDL_SCANCODE_APPLICATION: return key::Apps;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return key::Control;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return key::Shift;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return key::Alt;
    case SDL_SCANCODE_LGUI: return key::LWin;
    case SDL_SCANCODE_RGUI: return key::RWin;
    // Zero stands for a key with no virtual-key code.
    default: return 0;
  }
}

// These four keys give their character whatever modifiers are held, because the switch runs before
// the Ctrl test.
int ControlCharFor(const SDL_Keysym& sym, int vk) {
  switch (vk) {
    case key::Return: return 0x0D;
    case key::Escape: return 0x1B;
    case key::Back: return 0x08;
    case key::Tab: return 0x09;
    default: break;
  }
  // Ctrl with a letter gives 1 to 26: for Ctrl+C, 67 - 65 + 1 = 3. Alt rules this out, so Ctrl+Alt
  // combinations produce no control character.
  if ((sym.mod & KMOD_CTRL) && !(sym.mod & KMOD_ALT) && vk >= 'A' && vk <= 'Z') return vk - 'A' + 1;
  return 0;
}

}  // namespace platform::sdl
