// The map tool: the game started headless in a scratch program folder, running console scripts.
#pragma once

#include <string>
#include <vector>

class MapTool {
 public:
  struct Options {
    std::string dataFolder;  // the data set whose classes the scripts create ("Data")
    std::string outFolder;   // the program folder the saved maps are copied into
    std::string workFolder;  // the scratch program folder; a fresh temporary one when empty
    std::string listFile;    // when set, the copied maps' paths, one per line
    bool verbose = false;    // the whole log on standard error
    bool check = false;      // check maps instead of running scripts
    std::vector<std::string> scripts;  // or, with check, the maps and folders of maps
  };

  // Exit codes: 0 all scripts ran cleanly, 1 a script failed, 2 bad use.
  static int Main(int argc, char** argv);

  explicit MapTool(Options options) : options_(std::move(options)) {}
  int Run();

  // True when the log line tells of a failure that must stop the build.
  static bool IsFailure(const std::string& line);

 private:
  bool PrepareWorkFolder();
  bool StartGame();
  void StopGame();
  bool RunScript(const std::string& script);
  bool CopySavedMaps();
  // Every map given, and every "*.map" under a folder given, in name order; a folder
  // without one is reported and clears EVERYFOLDERHASMAPS.
  std::vector<std::string> MapsToCheck(bool* everyFolderHasMaps) const;
  // Loads the map with the game's reader and saves it with its writer: the bytes
  // must come back the same, with the object counter put back to the file's.
  bool CheckMap(const std::string& path, size_t index);

  Options options_;
  std::string work_;  // the scratch folder, with a trailing '/'
  bool ownWork_ = false;
  uint32_t window_ = 0;
  size_t logSeen_ = 0;
  std::vector<std::string> saved_;  // map names as the scripts saved them
};
