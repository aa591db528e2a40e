// The drawn message box's buttons, keys, layout and place on the screen.
#include "common/msgbox_layout.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/msgbox.h"

namespace platform::detail {

namespace {

constexpr int kMargin = 16;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 12;
constexpr int kButtonPadding = 24;
constexpr int kMinButtonWidth = 72;
constexpr int kMinBoxWidth = 200;

// Lines of TEXT no longer than COLUMNS where a blank allows it.
std::vector<std::string> BreakLines(const std::string& text, size_t columns) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    while (line.size() > columns) {
      size_t cut = line.rfind(' ', columns);
      if (cut == std::string::npos || cut == 0) cut = columns;
      lines.push_back(line.substr(0, cut));
      line.erase(0, line[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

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
  if (f < 0 || f >= n) f = BoxDefaultButton(buttons);
  switch (vk) {
    case key::Return:
    case key::Space: return buttons[static_cast<size_t>(f)].answer;
    case key::Escape: return BoxCloseAnswer(buttons);
    case key::Left: f = (f + n - 1) % n; return -1;
    case key::Right: f = (f + 1) % n; return -1;
    case key::Tab: f = shift ? (f + n - 1) % n : (f + 1) % n; return -1;
    default: return -1;
  }
}

BoxLayout LayOutBox(const std::string& text, const std::vector<BoxButton>& buttons, int glyph, int lineHeight,
                    int maxColumns) {
  BoxLayout box;
  box.lines = BreakLines(text, static_cast<size_t>(std::max(maxColumns, 1)));
  box.lineHeight = lineHeight;
  size_t widest = 0;
  for (const std::string& line : box.lines) widest = std::max(widest, line.size());
  std::vector<int> widths;
  int row = 0;
  for (const BoxButton& b : buttons) {
    widths.push_back(std::max(kMinButtonWidth, static_cast<int>(b.label.size()) * glyph + kButtonPadding));
    row += widths.back();
  }
  if (!widths.empty()) row += kButtonGap * static_cast<int>(widths.size() - 1);
  const int textWidth = static_cast<int>(widest) * glyph;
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
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return static_cast<int>(i);
  }
  return -1;
}

Rect PlaceBox(const Rect& display, int width, int height) {
  const int left = display.left + std::max(0, (display.Width() - width) / 2);
  const int top = display.top + std::max(0, (display.Height() - height) / 2);
  return Rect{left, top, left + width, top + height};
}

}  // namespace platform::detail
