// The drawn message box's buttons, keys, layout and place on the screen: plain arithmetic, kept
// apart from the window that shows it so it can be checked without a display.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window.h"

namespace platform::detail {

struct BoxButton {
  int answer = 0;
  std::string label;
  bool onEnter = false;   // the default: focused when the box opens
  bool onEscape = false;  // what Esc and the window's close give
};

// The buttons of a box with FLAGS (mb::), left to right.
std::vector<BoxButton> BoxButtons(uint32_t flags);
// The button focused when the box opens (the Enter default).
int BoxDefaultButton(const std::vector<BoxButton>& buttons);
// What key VK (key::) does with FOCUSED the focused button: the answer it gives (Enter and
// Space the focused button's, Esc the Escape button's), or -1 when the box stays open;
// Tab, Left and Right move *FOCUSED along the buttons and give -1.
int BoxKeyAnswer(const std::vector<BoxButton>& buttons, int vk, bool shift, int* focused);
// The answer of closing the box's window.
int BoxCloseAnswer(const std::vector<BoxButton>& buttons);

// The bytes of the character at POS of TEXT: a whole UTF-8 sequence, else a single byte (a
// stray or broken byte is a character of its own).
size_t BoxCharLength(std::string_view text, size_t pos);
// How far the pen moves over the character CH (as BoxCharLength cuts them), in 1/64 pixels.
using BoxCharAdvance = std::function<int(std::string_view ch)>;
// TEXT's width in pixels, set character after character with ADVANCE.
int BoxTextWidth(std::string_view text, const BoxCharAdvance& advance);

struct BoxLayout {
  int width = 0, height = 0;  // the box, in font pixels (times the scale on the screen)
  std::vector<std::string> lines;
  int textLeft = 0, textTop = 0, lineHeight = 0;
  std::vector<Rect> buttons;  // one per button, inside the box
};

// TEXT broken into lines at line feeds and, past MAX_WIDTH pixels, at blanks (a word wider than
// that is cut); the buttons centred in a row under it. ADVANCE sets the characters, LINE_HEIGHT
// is a line's height.
BoxLayout LayOutBox(const std::string& text, const std::vector<BoxButton>& buttons, const BoxCharAdvance& advance,
                    int lineHeight, int maxWidth);
// The button of LAYOUT at (X, Y) in the box, or -1.
int BoxButtonAt(const BoxLayout& layout, int x, int y);

// Where a WIDTH x HEIGHT box stands on DISPLAY: centred, and inside the display even when it
// is larger (its top-left corner then at the display's).
Rect PlaceBox(const Rect& display, int width, int height);
// How many screen pixels a pixel of a WIDTH x HEIGHT box takes on DISPLAY: two on the very
// dense screens, where the letters would be too small to read, one everywhere else.
int BoxScale(const Rect& display, int width, int height);

}  // namespace platform::detail
