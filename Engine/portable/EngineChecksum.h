// The checksum that ends every file saved for the player.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The game's own CRC-32: table-driven, most significant bit first, start value
// 0xFFFFFFFF, no final XOR, and a polynomial that is not the usual one. A length
// below 1 gives 0xFFFFFFFF.
constexpr uint32_t kCrc32Polynomial = 0x741B8CD7u;
uint32_t Crc32(const void* bytes, int32_t length);

// The trailer: the last 4 bytes of a saved file are the little-endian Crc32 of
// every byte before them.

// Saves BYTES followed by their trailer as one whole file (temporary file, then
// rename). Savers build their file in memory and call this, so a save that failed
// is never certified. False when the file could not be written.
bool SaveWithChecksum(const std::string& fileName, const void* bytes, size_t size);

// Appends the trailer to a file already written and closed. The file is rewritten
// whole through a temporary file; a file that can't be read is left alone. Prefer
// SaveWithChecksum: this one certifies whatever reached the disk.
bool AppendFileChecksum(const std::string& fileName);

// True when the file's (buffer's) last 4 bytes are the Crc32 of the bytes before
// them; false when it can't be read or is shorter than 4 bytes.
bool VerifyFileChecksum(const std::string& fileName);
bool VerifyBufferChecksum(const void* bytes, uint32_t size);
