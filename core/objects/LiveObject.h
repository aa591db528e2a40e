// Objects that others may hold on to: each has a serial number, and a handle can tell it is gone.
#pragma once

#include <cstdint>

// A base for map objects the in-game screen and other objects refer to across
// steps (the ship, balls, blocks). Its serial number is never reused, so a handle
// is never fooled by a new object at the address of a deleted one.
class LiveObject {
 public:
  LiveObject();
  virtual ~LiveObject();
  LiveObject(const LiveObject&) = delete;
  LiveObject& operator=(const LiveObject&) = delete;

  uint64_t Serial() const { return serial_; }
  // The live object with this serial number, or null.
  static LiveObject* Find(uint64_t serial);

 private:
  uint64_t serial_;
};

// Refers to an object of class T that may be deleted at any time: Get returns it
// while it lives and null once it is gone.
template <class T>
class LiveHandle {
 public:
  LiveHandle() = default;
  LiveHandle(T* object) { Set(object); }  // NOLINT: a handle is made from its object
  void Set(T* object) { serial_ = object ? object->Serial() : 0; }
  void Reset() { serial_ = 0; }
  // Found by its serial number, so nothing of a deleted object is ever touched.
  T* Get() const { return serial_ ? static_cast<T*>(LiveObject::Find(serial_)) : nullptr; }
  bool operator==(const T* object) const { return Get() == object; }

 private:
  uint64_t serial_ = 0;
};
