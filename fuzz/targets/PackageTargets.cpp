// Resource packages and the unpacking of one item.
#include "Common.h"
#include "EngineGameres.h"
#include "EngineResources.h"
#include "FuzzEnv.h"
#include "FuzzTarget.h"
#include "ResPack.h"

namespace {

// Exercises the reading of a whole package and the unpacking of a single item. The package run
// writes its file before it opens a Session with packages on, extracts a few names, and removes
// the file at the end so that later inputs don't meet it. The unpack run needs no files and works
// on the bytes with a fixed output buffer.
void RunPackage(const uint8_t* data, size_t size) {
  fuzz::Session::WriteFile("Data\\fuzz.res", data, size);
  fuzz::Guarded([] {
    fuzz::Session session(true);
    // Measured against the seed, the second name differs in letter case from the stored one and
    // "d" is absent.
    for (const char* name : {"a.txt", "Data\\Text\\b.txt", "text\\c.txt", "d"}) {
      ResBuffer buffer;
      gResManager->Extract(name, buffer);
      FreeResBuffer(buffer);
    }
  });
  fuzz::Session::RemoveFile("Data\\fuzz.res");
}

std::vector<std::vector<uint8_t>> PackageSeeds() {
  respack::Writer w;
  w.Add("a.txt", fuzz::Bytes("first"));
  w.Add("data\\text\\b.txt", fuzz::Bytes("second item\r\n"));
  w.Add("text\\c.txt", std::vector<uint8_t>(300, 'c'));
  respack::Writer empty;
  return {w.Build(), empty.Build()};
}

void RunUnpack(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return;
  uint8_t out[8192];
  uint32_t length = sizeof out;
  UnpackBuffer(data, static_cast<uint32_t>(size), out, length);
}

std::vector<std::vector<uint8_t>> UnpackSeeds() {
  respack::Writer w;
  w.Add("x", fuzz::Bytes("an item that packs well well well well"));
  const std::vector<uint8_t> p = w.Build();
  // The packed item is the tail after the 7-byte magic, the count and the one entry.
  const size_t entry = 7 + 4 + 4 + 1 + 12;
  // Skips 28 bytes. The 1 in that sum fits the one-letter name "x", so a longer name would need a
  // larger offset.
  return {std::vector<uint8_t>(p.begin() + static_cast<std::ptrdiff_t>(entry), p.end())};
}

}  // namespace

PLINKAR_FUZZ_TARGET(packages, RunPackage, PackageSeeds);
PLINKAR_FUZZ_TARGET(unpack, RunUnpack, UnpackSeeds);
