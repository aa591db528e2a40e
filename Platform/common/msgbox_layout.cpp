// The drawn message box's buttons, keys, layout and place on the screen.
#include "common/msgbox_layout.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/msgbox.h"

namespace platform::detail {

namespace {

// Works out a message box from its text and flags: which buttons it has, how the text breaks,
// where everything sits and what keys and clicks mean. LayOutBox breaks and measures the text,
// sizes the buttons and yields rectangles relative to the box, which BoxButtonAt then searches.
// Characters are cut by BoxCharLength both when breaking and when measuring, and pen positions add
// up in 1/64 pixels before they are rounded up to whole ones.
constexpr int kMargin = 16;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 12;
constexpr int kButtonPadding = 24;
constexpr int kMinButtonWidth = 72;
constexpr int kMinBoxWidth = 200;

// Lines of TEXT no wider than MAX_WIDTH where a blank allows it, and never empty for a cut.
std::vector<std::string> BreakLines(const std::string& text, const BoxCharAdvance& advance, int maxWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    std::string_view line(text);
    line = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Drops the carriage return of a CR LF line end, so it is neither measured nor drawn.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t lineStart = 0, blank = std::string_view::npos;
    int pen = 0;
    bool cut = false;
    for (size_t pos = 0; pos < line.size();) {
      const size_t len = BoxCharLength(line, pos);
      const int step = advance(line.substr(pos, len));
      // Noted before the width check, so a blank that does not fit can itself be the place to
      // break.
      if (line[pos] == ' ') blank = pos;
      // The first character of a line is accepted whatever its width, so the loop moves on even
      // when maxWidth is tiny. Adding 63 rounds up: at maxWidth 10, a pen of 640 still fits, while
      // 641 counts as 11 pixels and breaks the line.
      if (pos > lineStart && (pen + step + 63) / 64 > maxWidth) {
        // At the last blank that fits (the blank itself goes), else before this character.
        const bool atBlank = blank != std::string_view::npos && blank > lineStart;
        const size_t at = atBlank ? blank : pos;
        lines.emplace_back(line.substr(lineStart, at - lineStart));
        // Goes back to just after the blank, so the characters already passed are measured again
        // on the new line.
        lineStart = pos = atBlank ? at + 1 : at;
        blank = std::string_view::npos;
        pen = 0;
        cut = true;
        continue;
      }
      pen += step;
      pos += len;
    }
    // An empty source line is kept as an empty line, but nothing is added when a cut at a trailing
    // blank has used up the rest.
    if (!cut || lineStart < line.size()) lines.emplace_back(line.substr(lineStart));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

size_t BoxCharLength(std::string_view text, size_t pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(pos);
  size_t follow = 0;
  if (lead >= 0xC2 && lead <= 0xDF) follow = 1;
  else if (lead >= 0xE0 && lead <= 0xEF) follow = 2;
  else if (lead >= 0xF0 && lead <= 0xF4) follow = 3;
  // A sequence cut off by the end of the text counts as a single byte. The bytes E2 82 AC give 3,
  // but E2 82 at the end gives 1.
  if (pos + follow >= text.size() && follow > 0) return 1;
  for (size_t i = 1; i <= follow; ++i)
    if ((byte(pos + i) & 0xC0) != 0x80) return 1;
  return follow + 1;
}

int BoxTextWidth(std::string_view text, const BoxCharAdvance& advance) {
  int pen = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t len = BoxCharLength(text, pos);
    pen += advance(text.substr(pos, len));
    pos += len;
  }
  // Rounded once at the end: three characters of 100/64 make 300/64, or 5 pixels, where rounding
  // each would give 6.
  return (pen + 63) / 64;
}

std::vector<BoxButton> BoxButtons(uint32_t flags) {
  switch (flags & mb::ButtonMask) {
    case mb::OkCancel: return {{answer::Ok, "OK", true, false}, {answer::Cancel, "Cancel", false, true}};
    case mb::YesNoCancel:
      return {{answer::Yes, "Yes", true, false}, {answer::No, "No", false, false},
              {answer::Cancel, "Cancel", false, true}};
    case mb::YesNo: return {{answer::Yes, "Yes", true, false}, {answer::No, "No", false, true}};
    case mb::RetryCancel: return {{answer::Retry, "Retry", true, false}, {answer::Cancel, "Cancel", false, true}};
    default: return {{answer::Ok, "OK", true, true}};
  }
}

int BoxDefaultButton(const std::vector<BoxButton>& buttons) {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].onEnter) return static_cast<int>(i);
  return 0;
}

int BoxCloseAnswer(const std::vector<BoxButton>& buttons) {
  for (const BoxButton& b : buttons)
    if (b.onEscape) return b.answer;
  return buttons.empty() ? answer::Cancel : buttons.back().answer;
}

int BoxKeyAnswer(const std::vector<BoxButton>& buttons, int vk, bool shift, int* focused) {
  if (buttons.empty()) return vk == key::Return || vk == key::Escape ? answer::Cancel : -1;
  const int n = static_cast<int>(buttons.size());
  int& f = *focused;
  // A focus outside the row is put on the default button before any key is handled.
  if (f < 0 || f >= n) f = BoxDefaultButton(buttons);
  switch (vk) {
    case key::Return:
    case key::Space: return buttons[static_cast<size_t>(f)].answer;
    case key::Escape: return BoxCloseAnswer(buttons);
    // Adding n keeps the remainder from going negative: with three buttons, Left from 0 goes to 2.
    case key::Left: f = (f + n - 1) % n; return -1;
    case key::Right: f = (f + 1) % n; return -1;
    case key::Tab: f = shift ? (f + n - 1) % n : (f + 1) % n; return -1;
    default: return -1;
  }
}

BoxLayout LayOutBox(const std::string& text, const std::vector<BoxButton>& buttons, const BoxCharAdvance& advance,
                    int lineHeight, int maxWidth) {
  BoxLayout box;
  box.lines = BreakLines(text, advance, std::max(maxWidth, 1));
  box.lineHeight = lineHeight;
  int textWidth = 0;
  for (const std::string& line : box.lines) textWidth = std::max(textWidth, BoxTextWidth(line, advance));
  std::vector<int> widths;
  int row = 0;
  for (const BoxButton& b : buttons) {
    widths.push_back(std::max(kMinButtonWidth, BoxTextWidth(b.label, advance) + kButtonPadding));
    row += widths.back();
  }
  if (!widths.empty()) row += kButtonGap * static_cast<int>(widths.size() - 1);
  // The widest of the minimum, the text and the button row wins. Two 72-pixel buttons make a row
  // of 156, or 188 with margins, so with short text the box is 200 wide and the buttons start at x
  // = 22 and x = 106.
  box.width = std::max({kMinBoxWidth, textWidth + 2 * kMargin, row + 2 * kMargin});
  box.textLeft = (box.width - textWidth) / 2;
  box.textTop = kMargin;
  const int buttonTop = box.textTop + static_cast<int>(box.lines.size()) * lineHeight + kMargin;
  int x = (box.width - row) / 2;
  for (int w : widths) {
    box.buttons.push_back(Rect{x, buttonTop, x + w, buttonTop + kButtonHeight});
    x += w + kButtonGap;
  }
  box.height = buttonTop + kButtonHeight + kMargin;
  return box;
}

int BoxButtonAt(const BoxLayout& layout, int x, int y) {
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    const Rect& r = layout.buttons[i];
    // Right and bottom edges are outside the button, so a point in the gap between two buttons
    // hits neither.
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return static_cast<int>(i);
  }
  return -1;
}

Rect PlaceBox(const Rect& display, int width, int height) {
  const int left = display.left + std::max(0, (display.Width() - width) / 2);
  const int top = display.top + std::max(0, (display.Height() - height) / 2);
  return Rect{left, top, left + width, top + height};
}

int BoxScale(const Rect& display, int width, int height) {
  constexpr int kDenseRows = 2000;  // a 4K screen and denser
  const bool dense = display.Height() >= kDenseRows;
  // Doubles only when the doubled box still fits: a 400 x 200 box gets 2 on a 3840 x 2160 display
  // and 1 on a 1920 x 1080 one.
  return dense && display.Width() >= 2 * width && display.Height() >= 2 * height ? 2 : 1;
}

}  // namespace platform::detail
