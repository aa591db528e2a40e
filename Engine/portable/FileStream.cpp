// A stream over a file of the program folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <limits>

#include "EnginePaths.h"
#include "EngineStream.h"
#include "platform/paths.h"

// Holds at most one C file handle, opened for reading, for appending or for a replacing save; a
// non-empty tempName_ marks the last kind and makes Close sync and rename. A failed write is noted
// twice: in ok_, which IsOk resets, and in writeFailed_, which lasts until Close, so asking IsOk
// midway can't let a damaged save replace the old file. The constructor returns nothing, so its
// caller learns of a failure from IsOpen or IsOk.
FileStream::FileStream(const std::string& fileName, bool write, bool binary) { Open(fileName, write, binary); }

FileStream::~FileStream() { Close(); }

bool FileStream::Open(const std::string& fileName, bool write, bool binary) {
  Close();
  std::string real;
  if (write && !MayWrite(fileName, true)) {
    ok_ = false;
    return false;
  }
  if (write) {
    CreateFolders(fileName);
    real = AbsolutePath(fileName);
  } else {
    real = AbsolutePath(fileName);
  }
  // The "b" changes nothing on POSIX systems; the line ends of text mode are made in Write.
  const char* mode = write ? (binary ? "ab" : "a") : (binary ? "rb" : "r");
  std::FILE* f = std::fopen(real.c_str(), mode);
  // A folder is not a file: it can't be opened (the C library here would open it for reading).
  struct stat st;
  // The check is made on the open handle, so it concerns the very file that was opened.
  if (f && (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode))) {
    std::fclose(f);
    f = nullptr;
  }
  if (!f) {
    ok_ = false;
    return false;
  }
  file_ = f;
  writeMode_ = write;
  binaryMode_ = binary;
  writeFailed_ = false;
  name_ = real;
  return true;
}

bool FileStream::OpenForReplace(const std::string& fileName, bool binary) {
  Close();
  if (!MayWrite(fileName, false) || !CreateFolders(fileName)) {
    ok_ = false;
    return false;
  }
  const std::string real = AbsolutePath(fileName);
  const std::string temp = real + ".tmp";
  // Opening with "wb" also discards what an interrupted save left under the temporary name.
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    ok_ = false;
    return false;
  }
  file_ = f;
  writeMode_ = true;
  binaryMode_ = binary;
  writeFailed_ = false;
  name_ = real;
  tempName_ = temp;
  return true;
}

bool FileStream::Truncate() {
  if (!tempName_.empty()) return file_ != nullptr;  // a replacing write starts empty anyway
  const bool wasOpen = file_ != nullptr;
  if (!Close()) writeFailed_ = true;
  // Close keeps name_, so a closed stream can still be emptied; the name is blank only when no
  // open has succeeded.
  if (name_.empty()) {
    ok_ = false;
    return false;
  }
  std::FILE* f = std::fopen(name_.c_str(), "wb");
  if (!f) {
    ok_ = false;
    return false;
  }
  std::fclose(f);
  if (!wasOpen) return true;
  const char* mode = writeMode_ ? (binaryMode_ ? "ab" : "a") : (binaryMode_ ? "rb" : "r");
  file_ = std::fopen(name_.c_str(), mode);
  if (!file_) {
    ok_ = false;
    return false;
  }
  writeFailed_ = false;
  return true;
}

bool FileStream::Close() {
  if (!file_) return true;
  bool good = !writeFailed_;
  if (std::fflush(file_) != 0) good = false;
  // Only a replacing save pays for a sync, since its rename must not come before its data.
  if (!tempName_.empty() && good && fsync(fileno(file_)) != 0) good = false;
  if (std::fclose(file_) != 0) good = false;
  file_ = nullptr;
  writeFailed_ = false;
  if (!tempName_.empty()) {
    if (good) good = std::rename(tempName_.c_str(), name_.c_str()) == 0;
    // Whether the writing or the rename failed, the temporary file goes and the old file stays.
    if (!good) std::remove(tempName_.c_str());
    tempName_.clear();
  }
  if (!good) ok_ = false;
  return good;
}

void FileStream::Write(const void* source, uint32_t count) {
  if (!file_ || !writeMode_) {
    ok_ = false;
    return;
  }
  if (count == 0) return;
  bool good = true;
  if (binaryMode_) {
    good = std::fwrite(source, 1, count, file_) == count;
  } else {
    // Text mode: each line feed becomes carriage return and line feed.
    const char* p = static_cast<const char*>(source);
    const char* end = p + count;
    // Writes the runs between line feeds: "a\nb" reaches the file as a, CR, LF, b. A carriage
    // return already in the source is kept, so "\r\n" would become CR CR LF.
    while (good && p < end) {
      const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      const char* stop = lf ? lf : end;
      if (stop > p) good = std::fwrite(p, 1, static_cast<size_t>(stop - p), file_) == static_cast<size_t>(stop - p);
      if (good && lf) good = std::fwrite("\r\n", 1, 2, file_) == 2;
      p = lf ? lf + 1 : end;
    }
  }
  if (!good) {
    ok_ = false;
    writeFailed_ = true;
  }
}

void FileStream::Read(void* destination, uint32_t count) {
  if (!file_ || writeMode_) {
    ok_ = false;
    return;
  }
  if (count == 0) return;
  if (std::fread(destination, 1, count, file_) != count) ok_ = false;
}

bool FileStream::Eof() {
  if (!file_) {
    ok_ = false;
    return true;
  }
  // The C library notes the end only when a read tries to pass it; after reading exactly the last
  // byte this is still false.
  return std::feof(file_) != 0;
}

void FileStream::Seek(int32_t offset, int origin) {
  if (!file_) {
    ok_ = false;
    return;
  }
  int whence;
  // The origins are mapped by name because the numbers differ: 1 means the end here, but usually
  // the current position in the C library.
  switch (origin) {
    case kSeekStart: whence = SEEK_SET; break;
    case kSeekEnd: whence = SEEK_END; break;
    case kSeekCurrent: whence = SEEK_CUR; break;
    default: return;
  }
  ok_ = std::fseek(file_, offset, whence) == 0;
}

uint32_t FileStream::Tell() {
  if (!file_) {
    ok_ = false;
    return 0xFFFFFFFFu;
  }
  long pos = std::ftell(file_);
  // A long may have 64 bits; without this check position 4294967300 would come back as 4.
  if (pos < 0 || static_cast<unsigned long>(pos) > std::numeric_limits<uint32_t>::max()) {
    ok_ = false;
    return 0xFFFFFFFFu;
  }
  return static_cast<uint32_t>(pos);
}
