// The table of fuzz targets, filled by each target's registrar at start-up.
#include "FuzzTarget.h"

#include <algorithm>

namespace fuzz {
namespace {

// Holds the targets in a function-local static, which is built on first use, so registrars in
// other source files can add to it whatever order the static initialisers run in.
std::vector<Target>& Table() {
  static std::vector<Target> table;
  return table;
}

}  // namespace

Registrar::Registrar(const char* name, void (*run)(const uint8_t*, size_t),
                     std::vector<std::vector<uint8_t>> (*seeds)()) {
  Table().push_back(Target{name, run, seeds});
  // Sorted again after each insertion. Wrapping one name in std::string makes this compare the
  // text and not the pointers.
  std::sort(Table().begin(), Table().end(),
            [](const Target& a, const Target& b) { return std::string(a.name) < b.name; });
}

const std::vector<Target>& Targets() { return Table(); }

const Target* FindTarget(const std::string& name) {
  for (const Target& t : Table())
    if (name == t.name) return &t;
  return nullptr;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

}  // namespace fuzz
