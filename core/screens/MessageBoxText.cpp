// Wrapping and drawing the message box's text.
#include "MessageBoxText.h"

#include "GameTextWrap.h"
#include "GameUiServices.h"

// Wraps the text once, on construction, and draws the stored lines centred on a point, measuring
// with the same font both times.
MessageBoxText::MessageBoxText(int32_t font, const std::string& text, int32_t width)
    : font_(font), text_(text) {
  Wrap(width);
}

void MessageBoxText::Wrap(int32_t width) {
  GameUiServices& ui = UiServices();
  lines_ = WrapWords(text_, width, [&](const std::string& s) { return ui.TextExtent(font_, s).width; });
}

void MessageBoxText::DrawLines(int32_t x, int32_t y) const {
  GameUiServices& ui = UiServices();
  int32_t total = 0;
  for (const std::string& line : lines_) total += ui.TextExtent(font_, line).height;
  const int32_t n = static_cast<int32_t>(lines_.size());
  for (int32_t i = 0; i < n; ++i) {
    const UiSize e = ui.TextExtent(font_, lines_[i]);
    // Counts up from the block's bottom: two lines of height 20 around y = 100 start at 80 and
    // 100.
    ui.DrawText(font_, x - e.width / 2, y + total / 2 - (n - i) * e.height, lines_[i], false, 0);
  }
}
