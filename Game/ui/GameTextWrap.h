// Word wrapping shared by the screen texts and the message box.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Splits the text into lines. Words are runs of bytes other than blank and tab, joined by one
// blank. A width of -1 puts three words on a line; any other width starts a new line before a
// word once the line with it (before the joining blank) measures that wide or wider. A word
// wider than the width still gets a line of its own.
std::vector<std::string> WrapWords(const std::string& text, int32_t width,
                                   const std::function<int32_t(const std::string&)>& measure);
