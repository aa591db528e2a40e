// A stream over a growable buffer in memory.
#include <cstring>

#include "EngineException.h"
#include "EngineStream.h"

MemoryStream::MemoryStream() : buffer_(1, 0) {}

MemoryStream::MemoryStream(const void* bytes, uint32_t size) {
  ENGINE_CHECK(bytes != nullptr, "NULL != pBuf");
  ENGINE_CHECK(size != 0, "iSize");
  ENGINE_CHECK(size <= kMaxSize, "NULL != m_ptr");
  buffer_.resize(static_cast<size_t>(size) + 1, 0);
  std::memcpy(buffer_.data(), bytes, size);
  size_ = size;
}

void MemoryStream::Write(const void* source, uint32_t count) {
  ENGINE_CHECK(source != nullptr, "NULL != pBuf");
  // In 64 bits: a far seek plus a large count must not wrap into a small buffer.
  const uint64_t end = static_cast<uint64_t>(position_) + count;
  if (end > kMaxSize) {
    ok_ = false;
    return;
  }
  if (end > size_) {
    buffer_.resize(static_cast<size_t>(end) + 1, 0);
    size_ = static_cast<uint32_t>(end);
  }
  if (count) std::memcpy(buffer_.data() + position_, source, count);
  position_ = static_cast<uint32_t>(end);
}

void MemoryStream::Read(void* destination, uint32_t count) {
  ENGINE_CHECK(destination != nullptr, "NULL != pBuf");
  if (position_ > size_ || count > size_ - position_) {
    ok_ = false;
    return;
  }
  if (count) std::memcpy(destination, buffer_.data() + position_, count);
  position_ += count;
}

bool MemoryStream::Eof() { return position_ >= size_; }

void MemoryStream::Seek(int32_t offset, int origin) {
  switch (origin) {
    case kSeekStart:
      position_ = static_cast<uint32_t>(offset);
      break;
    case kSeekEnd:
      position_ = size_ + static_cast<uint32_t>(offset);
      break;
    case kSeekCurrent:
      position_ += static_cast<uint32_t>(offset);
      break;
    default:
      break;
  }
}

uint32_t MemoryStream::Tell() { return position_; }

bool MemoryStream::ReadLine(std::string& line, uint32_t maximum) {
  line.clear();
  if (maximum == 0) return true;
  if (size_ == 0 || position_ >= size_) {
    ok_ = false;
    return false;
  }
  while (position_ < size_ && line.size() < maximum) {
    uint8_t b = buffer_[position_++];
    if (b == '\r') {
      // Only the line feed of a CR LF pair belongs to the line end; a byte
      // after a lone carriage return is the next line's first.
      if (position_ < size_ && buffer_[position_] == '\n') ++position_;
      break;
    }
    // A lone line feed ends a line too: that is what a player's editor writes on this system,
    // and a file read as one long line would lose every setting after the first.
    if (b == '\n') break;
    line += static_cast<char>(b);
  }
  return true;
}

void MemoryStream::ReadLine(char* destination, uint32_t maximum) {
  ENGINE_CHECK(destination != nullptr, "NULL != pBuf");
  if (maximum == 0) return;
  // At the end of the data the destination is left as it was.
  if (size_ == 0 || position_ >= size_) {
    ok_ = false;
    return;
  }
  std::memset(destination, 0, maximum);
  std::string line;
  ReadLine(line, maximum);
  std::memcpy(destination, line.data(), line.size());
}
