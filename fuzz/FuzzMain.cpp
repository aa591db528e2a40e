// The libFuzzer entry: one program for every target, chosen with --target=NAME.
//   plinkar_fuzz --target=maps [libFuzzer flags] CORPUS...   fuzzes one loader
//   plinkar_fuzz --target=maps --seeds=DIR                    writes its seed files and ends
//   plinkar_fuzz --list                                       names every target
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzTarget.h"

namespace {
const fuzz::Target* gTarget = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  std::string name, seeds;
  for (int i = 1; i < *argc; ++i) {
    const char* a = (*argv)[i];
    if (std::strncmp(a, "--target=", 9) == 0) name = a + 9;
    if (std::strncmp(a, "--seeds=", 8) == 0) seeds = a + 8;
    if (std::strcmp(a, "--list") == 0) {
      for (const fuzz::Target& t : fuzz::Targets()) std::printf("%s\n", t.name);
      std::exit(0);
    }
  }
  gTarget = fuzz::FindTarget(name);
  if (!gTarget) {
    std::fprintf(stderr, "plinkar_fuzz: unknown or missing --target=NAME (see --list)\n");
    std::exit(2);
  }
  if (!seeds.empty()) {
    mkdir(seeds.c_str(), 0755);
    int n = 0;
    for (const std::vector<uint8_t>& seed : gTarget->seeds()) {
      const std::string path = seeds + "/seed" + std::to_string(n++);
      if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(seed.data(), 1, seed.size(), f);
        std::fclose(f);
      }
    }
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gTarget->run(data, size);
  return 0;
}
