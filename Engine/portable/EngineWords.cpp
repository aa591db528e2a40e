// Case, numbers and words.
#include "EngineWords.h"

#include <climits>

// Converts letter case and numbers and picks words out of text lines, using plain character
// ranges, so the locale has no effect. The functions share no state: GetWord scans from the start
// of the line on each call, while NextToken relies on its caller to carry the position from one
// call to the next.
void ToLower(std::string& text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

void ToUpper(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

std::string IntToString(int32_t value) { return std::to_string(value); }

int32_t StringToInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                             text[i] == '\v' || text[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i++] - '0');
    // Holding the value at 2147483648 keeps a long run of digits from overflowing 64 bits. That is
    // one above INT32_MAX, so "-2147483648" still comes out exact.
    if (value > static_cast<int64_t>(INT32_MAX) + 1) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  if (value < INT32_MIN) value = INT32_MIN;
  return static_cast<int32_t>(value);
}

uint32_t WordCount(const std::string& text) {
  uint32_t count = 0;
  bool inWord = false;
  for (char c : text) {
    const bool sep = c == ' ' || c == '\t';
    if (!sep && !inWord) ++count;
    inWord = !sep;
  }
  return count;
}

void GetWord(const std::string& line, uint32_t n, std::string& word) {
  word.clear();
  const size_t len = line.size();
  uint32_t counter = 0;
  size_t i = 0;
  while (i < len) {
    if (line[i] != ' ') {
      ++i;
      continue;
    }
    // A blank: the next word starts after it.
    ++counter;
    ++i;
    bool quoted = false;
    if (i < len && line[i] == '"') {
      quoted = true;
      ++i;
    }
    // In the line say "a b" c, word 1 is a b and word 2 is c: the blank inside the quotes is
    // skipped below and not counted.
    if (counter == n) {
      const char stop = quoted ? '"' : ' ';
      while (i < len && line[i] != stop) word += line[i++];
      return;
    }
    if (quoted) {
      while (i < len && line[i] != '"') ++i;  // an unclosed quote runs to the end
    }
    // The character after a blank or a closing quote is never itself a separator.
    if (i < len) ++i;
  }
}

std::string NextToken(const std::string& text, uint32_t& position) {
  size_t i = position;
  const size_t len = text.size();
  while (i < len && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i >= len) return std::string();
  const size_t start = i;
  while (i < len && text[i] != ' ' && text[i] != '\t') ++i;
  std::string token = text.substr(start, i - start);
  // For "ab cd" the first call returns "ab" and moves the position to 3, the second returns "cd"
  // and leaves it at 5, the end.
  position = static_cast<uint32_t>(i < len ? i + 1 : len);
  return token;
}
