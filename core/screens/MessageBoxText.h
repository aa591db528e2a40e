// The message box's text: words wrapped to a width, drawn as a block centred on a point.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class MessageBoxText {
 public:
  MessageBoxText(int32_t font, const std::string& text, int32_t width);

  // A line is closed before the word that would make it reach the width (measured
  // without the blank); a word wider than the width stands alone.
  void Wrap(int32_t width);
  void DrawLines(int32_t x, int32_t y) const;

  const std::string& Text() const { return text_; }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  int32_t font_;
  std::string text_;
  std::vector<std::string> lines_;
};
