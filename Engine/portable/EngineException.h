// The engine's one exception type and the owning pointer that throws it.
#pragma once

#include <cstdint>
#include <cstring>

// Thrown for null buffers and pointers only; the loader catches it around every
// call into the module and logs it. A plain record, copied by value.
struct EngineException {
  char message[256];
  char file[256];
  int32_t line;

  EngineException(const char* msg, const char* sourceFile, int32_t sourceLine) : line(sourceLine) {
    CopyText(message, msg);
    CopyText(file, sourceFile);
  }

 private:
  // At most 255 characters, so the text always ends inside the array.
  static void CopyText(char (&dst)[256], const char* src) {
    std::memset(dst, 0, sizeof(dst));
    if (src) std::strncpy(dst, src, sizeof(dst) - 1);
  }
};

// Throws EngineException with the failed condition's text when COND is false.
#define ENGINE_CHECK(cond, text)                               \
  do {                                                         \
    if (!(cond)) throw EngineException(text, __FILE__, __LINE__); \
  } while (0)

// An owning pointer: never built from null, never read while empty. With ARRAY
// set it owns a new[] array (the byte buffers of the checksum code).
template <typename T, bool Array = false>
class CheckedPtr {
 public:
  CheckedPtr() = default;
  explicit CheckedPtr(T* ptr) : ptr_(ptr) { ENGINE_CHECK(ptr_ != nullptr, "NULL != pPtr"); }
  ~CheckedPtr() { Destroy(); }
  CheckedPtr(const CheckedPtr&) = delete;
  CheckedPtr& operator=(const CheckedPtr&) = delete;

  T* Get() const {
    ENGINE_CHECK(ptr_ != nullptr, "NULL != m_pPtr");
    return ptr_;
  }
  T* operator->() const { return Get(); }
  bool IsEmpty() const { return ptr_ == nullptr; }

  // Takes over OTHER's pointer and leaves OTHER empty; a reset with itself changes nothing.
  void Reset(CheckedPtr& other) {
    if (&other == this) return;
    Destroy();
    ptr_ = other.ptr_;
    other.ptr_ = nullptr;
  }

 private:
  void Destroy() {
    if constexpr (Array) {
      delete[] ptr_;
    } else {
      delete ptr_;
    }
    ptr_ = nullptr;
  }
  T* ptr_ = nullptr;
};
