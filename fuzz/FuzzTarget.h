// The loaders of outside files, each behind one fuzzing entry that takes raw bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

struct Target {
  const char* name;
  // Feeds one input to the loader; never throws, whatever the bytes.
  void (*run)(const uint8_t* data, size_t size);
  // Valid files made with the game's own writers, the start of every corpus.
  std::vector<std::vector<uint8_t>> (*seeds)();
};

// Every target, in name order.
const std::vector<Target>& Targets();
const Target* FindTarget(const std::string& name);

struct Registrar {
  Registrar(const char* name, void (*run)(const uint8_t*, size_t), std::vector<std::vector<uint8_t>> (*seeds)());
};

#define PLINKAR_FUZZ_TARGET(name, run, seeds) static ::fuzz::Registrar registrar_##name(#name, run, seeds)

std::vector<uint8_t> Bytes(const std::string& text);

}  // namespace fuzz
