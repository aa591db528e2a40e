// Streams over memory and files, and the little-endian encoding of the game's files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Seek origins, in the engine's own order (not the C library's).
enum : int { kSeekStart = 0, kSeekEnd = 1, kSeekCurrent = 2 };

// A stream keeps an ok flag that a failing operation clears; IsOk returns it and
// sets it back to true, so one IsOk at the end checks a whole group of operations.
class EngineStream {
 public:
  virtual ~EngineStream() = default;
  virtual void Write(const void* source, uint32_t count) = 0;
  virtual void Read(void* destination, uint32_t count) = 0;
  virtual bool IsOk();
  virtual bool Eof() = 0;
  virtual void Seek(int32_t offset, int origin) = 0;
  virtual uint32_t Tell() = 0;  // 0xFFFFFFFF when there is no position

 protected:
  bool ok_ = true;
};

// A growable buffer. It always holds one zero byte after the data.
class MemoryStream : public EngineStream {
 public:
  // An empty stream to write into.
  MemoryStream();
  // A copy of SIZE bytes; null throws "NULL != pBuf", a size of 0 throws "iSize".
  MemoryStream(const void* bytes, uint32_t size);
  ~MemoryStream() override = default;

  // Grows the buffer when writing past the end (new bytes are zero).
  void Write(const void* source, uint32_t count) override;
  // Copies COUNT bytes when that many remain; otherwise copies nothing, keeps the
  // position and clears ok.
  void Read(void* destination, uint32_t count) override;
  bool Eof() override;
  void Seek(int32_t offset, int origin) override;  // positions are not clamped
  uint32_t Tell() override;

  // One text line: a carriage return ends it (and a line feed right after it is
  // skipped); any other byte, a lone line feed included, is part of the line. At
  // most MAXIMUM bytes are taken; the rest of a longer line is the next read.
  // At the end of the data, clears ok and returns false.
  bool ReadLine(std::string& line, uint32_t maximum);
  // The same into DESTINATION, which has room for MAXIMUM + 1 bytes (zero-filled).
  void ReadLine(char* destination, uint32_t maximum);

  const uint8_t* Data() const { return buffer_.data(); }
  uint32_t Size() const { return size_; }
  uint32_t Remaining() const { return position_ < size_ ? size_ - position_ : 0; }

  // The largest buffer a write may grow to; a write beyond it fails (clears ok).
  static constexpr uint64_t kMaxSize = 512u * 1024u * 1024u;

 private:
  uint32_t position_ = 0;
  std::vector<uint8_t> buffer_;  // size_ + 1 bytes, the last one zero
  uint32_t size_ = 0;
};

// A file of the program folder. Relative names are taken against the program
// folder, never the current directory; writing always appends, after creating the
// missing folders. In text mode every line feed written reaches the file as
// carriage return and line feed; reading is raw in both modes.
class FileStream : public EngineStream {
 public:
  FileStream() = default;
  FileStream(const std::string& fileName, bool write, bool binary);
  ~FileStream() override;
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  // Closes any open file first. False (and ok cleared) when the file can't be opened.
  bool Open(const std::string& fileName, bool write, bool binary);
  // Empties the file and, when it was open, opens it again in the same mode.
  bool Truncate();
  // Opens FILENAME to be written whole: the bytes go to a temporary file beside it,
  // which replaces FILENAME at Close (or destruction) only when every write
  // succeeded. Use it for files saved for the player; a failed or interrupted save
  // then leaves the old file as it was.
  bool OpenForReplace(const std::string& fileName, bool binary);
  // Closes the file; false when data written since the open did not all reach it
  // (a file opened for replacing then keeps its old contents).
  bool Close();
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& Name() const { return name_; }  // the real path last opened

  // Writes are checked: a short or failed write clears ok (and Close reports it).
  void Write(const void* source, uint32_t count) override;
  // A short read clears ok; the bytes that were there are copied.
  void Read(void* destination, uint32_t count) override;
  bool Eof() override;
  void Seek(int32_t offset, int origin) override;
  uint32_t Tell() override;

 private:
  std::FILE* file_ = nullptr;
  bool writeMode_ = false;
  bool binaryMode_ = false;
  bool writeFailed_ = false;
  std::string name_;
  std::string tempName_;  // set while a replacing write is open
};

// Text output: the characters only, no length, no terminator.
void WriteText(EngineStream& stream, const std::string& text);
void WriteDecimal(EngineStream& stream, int32_t value);

// Fixed-width little-endian integers, byte by byte. A read sets the value to 0
// first, so a failed read leaves 0 (and the stream's ok flag cleared).
void WriteUInt32(EngineStream& stream, uint32_t value);
void WriteInt32(EngineStream& stream, int32_t value);
void WriteU16(EngineStream& stream, uint16_t value);
void ReadUInt32(EngineStream& stream, uint32_t& value);
void ReadInt32(EngineStream& stream, int32_t& value);
void ReadU16(EngineStream& stream, uint16_t& value);

// Strings: a uint32 length, then the bytes, no terminator. A reader takes at most
// 255 bytes, so a writer never stores more: a longer string is cut to 255.
constexpr uint32_t kMaxStreamString = 255;
void WriteString(EngineStream& stream, const std::string& text);
// Reads the length (cut to 255) and that many bytes; the string ends at the first
// zero byte. Of a longer stored string the rest stays unread.
void ReadString(EngineStream& stream, std::string& text);

// Three 32-bit fields and two 16-bit fields: 16 bytes, no padding.
struct PackedRecord {
  uint32_t a = 0;
  uint32_t b = 0;
  uint32_t c = 0;
  uint16_t d = 0;
  uint16_t e = 0;
  void Write(EngineStream& stream) const;
  void Read(EngineStream& stream);
};

// Writes a whole file for the player: the bytes go to a temporary file beside it,
// which then replaces NAME, so a failed or interrupted save never leaves half a
// file. False (and the old file untouched) when anything fails.
bool WriteWholeFile(const std::string& fileName, const void* bytes, size_t size);

// Reads a whole file of the program folder; false when it can't be read.
bool ReadWholeFile(const std::string& fileName, std::vector<uint8_t>& bytes);
