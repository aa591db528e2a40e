// Writes 16-bit PCM as an Ogg Vorbis file, for the game's music and the tests' fixtures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// INTERLEAVED holds CHANNELS samples per frame at RATE. QUALITY is the encoder's
// -0.1..1.0 scale; SERIAL names the logical stream (two files chained need two).
bool EncodeOgg(const std::string& path, const std::vector<int16_t>& interleaved, int channels, long rate,
               float quality = 0.5f, int serial = 0x504B32, std::string* error = nullptr);

// The same, into memory.
bool EncodeOggBytes(std::vector<uint8_t>& out, const std::vector<int16_t>& interleaved, int channels, long rate,
                    float quality = 0.5f, int serial = 0x504B32, std::string* error = nullptr);
