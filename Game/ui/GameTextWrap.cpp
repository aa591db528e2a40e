// Word wrapping shared by the screen texts and the message box.
#include "GameTextWrap.h"

// Cuts the text into words and grows a line until the next word no longer fits. Gaps of any length
// collapse, so leading and trailing ones leave no trace and an empty text gives no lines at all.
// With a width of -1 the measure function is not called.
std::vector<std::string> WrapWords(const std::string& text, int32_t width,
                                   const std::function<int32_t(const std::string&)>& measure) {
  std::vector<std::string> lines;
  std::string current;
  int wordsOnLine = 0;
  auto isGap = [](char c) { return c == ' ' || c == '\t'; };
  size_t pos = 0;
  while (true) {
    while (pos < text.size() && isGap(text[pos])) ++pos;
    if (pos >= text.size()) break;
    const size_t start = pos;
    while (pos < text.size() && !isGap(text[pos])) ++pos;
    const std::string word = text.substr(start, pos - start);
    if (width == -1) {
      if (!current.empty()) current += ' ';
      current += word;
      if (++wordsOnLine == 3) {
        lines.push_back(current);
        current.clear();
        wordsOnLine = 0;
      }
    } else if (measure(current + word) >= width) {
      // The line is still empty when its very first word is too wide; pushing it then would add a
      // blank line.
      if (!current.empty()) lines.push_back(current);
      current = word;
    } else {
      if (!current.empty()) current += ' ';
      current += word;
    }
  }
  // Five words at a width of -1 leave the last two here as a short second line.
  if (!current.empty()) lines.push_back(current);
  return lines;
}
