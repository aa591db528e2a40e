// Wrapping and drawing the message box's text.
#include "MessageBoxText.h"

#include "GameUiServices.h"

// Breaks a text into lines once, at construction, and later draws them as a block centred on a
// point. Wrap fills lines_ and DrawLines reads it, both measuring with the same font through the
// UI services.
MessageBoxText::MessageBoxText(int32_t font, const std::string& text, int32_t width)
    : font_(font), text_(text) {
  Wrap(width);
}

// A width of -1 means three words to a line whatever their size; otherwise measured width decides.
// A text of blanks alone leaves no lines.
void MessageBoxText::Wrap(int32_t width) {
  lines_.clear();
  std::string current;
  int inLine = 0;
  GameUiServices& ui = UiServices();
  // Words are separated by blanks and tabs only; any other byte belongs to a word.
  auto isGap = [](char c) { return c == ' ' || c == '\t'; };
  size_t pos = 0;
  while (true) {
    while (pos < text_.size() && isGap(text_[pos])) ++pos;
    if (pos >= text_.size()) break;
    const size_t start = pos;
    while (pos < text_.size() && !isGap(text_[pos])) ++pos;
    const std::string word = text_.substr(start, pos - start);
    if (width == -1) {
      if (!current.empty()) current += ' ';
      current += word;
      if (++inLine == 3) {
        lines_.push_back(current);
        current.clear();
        inLine = 0;
      }
    } else if (ui.TextExtent(font_, current + word).width >= width) {
      // A word too wide by itself still gets its own line; the check keeps an empty line from
      // going in ahead of it.
      if (!current.empty()) lines_.push_back(current);
      current = word;
    } else {
      if (!current.empty()) current += ' ';
      current += word;
    }
  }
  if (!current.empty()) lines_.push_back(current);
}

void MessageBoxText::DrawLines(int32_t x, int32_t y) const {
  GameUiServices& ui = UiServices();
  int32_t total = 0;
  for (const std::string& line : lines_) total += ui.TextExtent(font_, line).height;
  const int32_t n = static_cast<int32_t>(lines_.size());
  for (int32_t i = 0; i < n; ++i) {
    const UiSize e = ui.TextExtent(font_, lines_[i]);
    ui.DrawText(font_, x - e.width / 2, y + total / 2 - (n - i) * e.height, lines_[i], false, 0);
  }
}
