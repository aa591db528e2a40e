// The engine state every fuzz input runs in: a scratch program folder, a fresh log, the
// resource manager, and fatal exits turned into exceptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Sets up the program folder and the fatal-exit hook once, a fresh log and resource
// manager for every input; the destructor drops them, so a long run keeps a bounded size.
class Session {
 public:
  explicit Session(bool packages = false);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Writes BYTES as NAME under the scratch program folder.
  static void WriteFile(const std::string& name, const uint8_t* data, size_t size);
  static void RemoveFile(const std::string& name);

 private:
  void Drop();
};

}  // namespace fuzz
