// Case, numbers and words of the game's text lines.
#pragma once

#include <cstdint>
#include <string>

// In place, ASCII letters only.
void ToLower(std::string& text);
void ToUpper(std::string& text);

std::string IntToString(int32_t value);
// The value of the leading decimal number (leading white space and a sign allowed);
// 0 when there is none. Values beyond int32 are clamped.
int32_t StringToInt(const std::string& text);

// Runs of characters other than blank and tab.
uint32_t WordCount(const std::string& text);

// Word N of a console line, counted from 1 (word 0, the command, is never given):
// words are separated by single blanks, and a word that begins with a double quote
// runs to the next one and is given without its quotes. Empty when absent.
void GetWord(const std::string& line, uint32_t n, std::string& word);

// The next run of characters other than blank and tab from POSITION; POSITION then
// points just after the blank or tab that ended it, or at the end. When nothing but
// blanks and tabs remains, the token is empty and POSITION is unchanged.
std::string NextToken(const std::string& text, uint32_t& position);
