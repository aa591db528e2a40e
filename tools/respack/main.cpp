// respack: makes a resource package from a folder, lists one, or extracts one.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ResPack.h"

namespace {

// Each command runs start to finish in its own function and hands its result back as the exit
// code: 0 for success, 1 for a failure, 2 for wrong usage. Packing lists a folder, feeds each file
// to a Writer and writes the built package in one go. Listing and extracting both begin with Load,
// which reads and checks the table and prints its own errors. Names use '\' inside a package and
// '/' on disk, so they are converted wherever a path is opened.
int Usage() {
  std::fprintf(stderr,
               "usage:\n"
               "  respack pack FOLDER PACKAGE.res [--prefix NAME\\]   every file under FOLDER, named from it\n"
               "  respack list PACKAGE.res                           name, size, packed size, offset\n"
               "  respack extract PACKAGE.res FOLDER                 every item into FOLDER\n");
  return 2;
}

// Creates the folders above the last '/', never the final part: "out/gui/move.wav" makes "out" and
// "out/gui". Starting at 1 keeps a leading '/' from giving an empty path.
bool MakeFolders(const std::string& path) {
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] != '/') continue;
    std::string part = path.substr(0, i);
    struct stat st;
    if (stat(part.c_str(), &st) != 0 && mkdir(part.c_str(), 0755) != 0) return false;
  }
  return true;
}

int Pack(const std::string& folder, const std::string& out, std::string prefix) {
  // "gfx" becomes "gfx\", so that "a.txt" is stored as "gfx\a.txt" and not as "gfxa.txt". A prefix
  // already ending in either slash is left alone.
  if (!prefix.empty() && prefix.back() != '\\' && prefix.back() != '/') prefix += '\\';
  std::vector<std::string> names;
  std::string error;
  if (!respack::ListFolder(folder, names, error)) {
    std::fprintf(stderr, "respack: %s\n", error.c_str());
    return 1;
  }
  respack::Writer writer;
  // Null when the output doesn't exist yet, in which case no input can match it. The buffer comes
  // from malloc, so it is copied and then freed.
  char* outReal = realpath(out.c_str(), nullptr);
  const std::string outPath = outReal ? outReal : "";
  std::free(outReal);
  for (const std::string& name : names) {
    std::string real = folder + "/" + name;
    for (char& c : real) {
      if (c == '\\') c = '/';
    }
    // A package made inside the folder it packs must not swallow its older self.
    char* inReal = realpath(real.c_str(), nullptr);
    const bool isOutput = inReal && outPath == inReal;
    std::free(inReal);
    if (isOutput) continue;
    std::vector<uint8_t> bytes;
    // One unreadable file stops the whole pack before anything is written, so a package is never
    // quietly incomplete.
    if (!respack::ReadFileBytes(real, bytes)) {
      std::fprintf(stderr, "respack: cannot read %s\n", real.c_str());
      return 1;
    }
    if (!writer.Add(prefix + name, bytes)) {
      std::fprintf(stderr, "respack: the name %s%s can't be stored\n", prefix.c_str(), name.c_str());
      return 1;
    }
  }
  const std::vector<uint8_t> package = writer.Build();
  if (package.empty()) {
    std::fprintf(stderr, "respack: cannot pack the files of %s\n", folder.c_str());
    return 1;
  }
  // Folders are made only once the package is complete in memory, so an earlier failure leaves
  // nothing behind on disk.
  if (!MakeFolders(out) || !respack::WriteFileBytes(out, package)) {
    std::fprintf(stderr, "respack: cannot write %s\n", out.c_str());
    return 1;
  }
  // Counts stored names, not files read: "A.txt" and "a.txt" in one folder count once, since the
  // later replaces the earlier.
  std::printf("%zu files packed into %s\n", writer.Count(), out.c_str());
  return 0;
}

// On success DATASTART goes with ENTRIES, and both are needed to unpack from PACKAGE. On failure
// the message is already printed, so callers only return 1.
bool Load(const std::string& path, std::vector<uint8_t>& package, std::vector<respack::Entry>& entries,
          uint32_t& dataStart) {
  std::string error;
  if (!respack::ReadFileBytes(path, package)) {
    std::fprintf(stderr, "respack: cannot read %s\n", path.c_str());
    return false;
  }
  if (!respack::ReadTable(package, entries, dataStart, error)) {
    std::fprintf(stderr, "respack: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

// Prints the table as recorded and unpacks nothing, so absent items appear too, and an item listed
// here may still fail to extract.
int List(const std::string& path) {
  std::vector<uint8_t> package;
  std::vector<respack::Entry> entries;
  uint32_t dataStart = 0;
  if (!Load(path, package, entries, dataStart)) return 1;
  for (const respack::Entry& e : entries) {
    std::printf("%-60s %10u %10u %10u\n", e.name.c_str(), e.unpackedSize, e.packedSize, e.offset);
  }
  return 0;
}

// A bad item is reported and counted but doesn't stop the others. One failure is enough to make
// the exit code 1.
int Extract(const std::string& path, const std::string& folder) {
  std::vector<uint8_t> package;
  std::vector<respack::Entry> entries;
  uint32_t dataStart = 0;
  if (!Load(path, package, entries, dataStart)) return 1;
  int failures = 0;
  for (const respack::Entry& e : entries) {
    // The name comes from the package itself, so it is checked before it becomes part of a path on
    // disk.
    if (!respack::IsSafeItemName(e.name)) {
      std::fprintf(stderr, "respack: skipped %s: outside the folder\n", e.name.c_str());
      ++failures;
      continue;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!respack::Unpack(package, dataStart, e, bytes, error)) {
      std::fprintf(stderr, "respack: %s\n", error.c_str());
      ++failures;
      continue;
    }
    std::string out = folder + "/" + e.name;
    // Must precede MakeFolders, which splits on '/' only.
    for (char& c : out) {
      if (c == '\\') c = '/';
    }
    if (!MakeFolders(out) || !respack::WriteFileBytes(out, bytes)) {
      std::fprintf(stderr, "respack: cannot write %s\n", out.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  // Five arguments fall through to the usage text, because --prefix needs a value after it.
  if (command == "pack" && (argc == 4 || (argc == 6 && std::strcmp(argv[4], "--prefix") == 0))) {
    return Pack(argv[2], argv[3], argc == 6 ? argv[5] : "");
  }
  if (command == "list" && argc == 3) return List(argv[2]);
  if (command == "extract" && argc == 4) return Extract(argv[2], argv[3]);
  return Usage();
}
