// EngineMp3: graph set-up and release, the playlist, its folder scan and the end-of-track check.
#include "EngineMp3.h"

#include <algorithm>

#include "EngineFrameClock.h"
#include "EngineLog.h"
#include "EnginePaths.h"
#include "platform/paths.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Engine\\x86\\EngineMp3";

EngineMp3* gMp3 = nullptr;

namespace {
// Gets the line as an argument, because __LINE__ in here would name this line each time.
void Log(int line, const std::string& text, const std::string& extra = "") { LogAt(kLogSource, line, text, extra); }

// Folders named like MP3 files are followed only this deep (a link may point back up).
constexpr int kMaxScanDepth = 16;
}  // namespace

EngineMp3::~EngineMp3() { Finalize(); }

// Builds the graph, then asks it for its control, seeking and audio sides. A failure stops there
// and keeps what was already obtained: without seeking_ a track still plays, but its end is never
// noticed. Existing pointers are overwritten, so Finalize has to run first, as in LoadFile.
void EngineMp3::Init() {
  using namespace platform;
  Log(__LINE__, "Mp3 initialization.");
  Log(__LINE__, ".. creating GraphBuilder");
  if (SoundFailed(CreateMediaGraph(&graph_))) {
    Log(__LINE__, "Failed to create instance of GraphBuilder. Check that DirectX 8.1 or later is installed.");
    return;
  }
  Log(__LINE__, "GraphBuilder created.");
  if (SoundFailed(graph_->Query(MediaFacet::Control, &control_))) {
    Log(__LINE__, "IMediaControl interface is not supported.");
    return;
  }
  Log(__LINE__, "Got IMediaControl interface.");
  if (SoundFailed(graph_->Query(MediaFacet::Seeking, &seeking_))) {
    Log(__LINE__, "IMediaSeeking interface is not supported.");
    return;
  }
  Log(__LINE__, "Got IMediaSeeking interface.");
  if (SoundFailed(graph_->Query(MediaFacet::Audio, &audio_))) {
    Log(__LINE__, "IBasicAudio interface is not supported.");
    return;
  }
  Log(__LINE__, "Got IBasicAudio interface.");
  Log(__LINE__, "Mp3 initialized successful.");
}

void EngineMp3::Finalize() {
  Log(__LINE__, "Mp3 finalization.");
  if (control_) control_->Stop();
  // The graph comes last, after the interfaces obtained from it. Cleared pointers are skipped, so
  // a second call releases nothing twice. The playlist, volume and balance survive.
  for (platform::MediaGraph** p : {&audio_, &seeking_, &control_, &graph_}) {
    if (*p) (*p)->Release();
    *p = nullptr;
  }
  loaded_ = false;
  Log(__LINE__, "Mp3 finalized successful.");
}

// Each file gets a fresh graph, so nothing of the previous track remains in it.
bool EngineMp3::LoadFile(const std::string& fileName) {
  Finalize();
  Init();
  if (!graph_ || !control_) return false;
  if (platform::SoundFailed(graph_->RenderFile(platform::Utf8ToUtf16(fileName)))) {
    Log(__LINE__, "Failed to load file: ", fileName);
    return false;
  }
  loaded_ = true;
  // A new graph knows nothing of earlier settings; those made through PutVolume and SetBalance are
  // applied again.
  if (audio_ && volumeSet_) audio_->PutVolume(volume_);
  if (audio_ && balanceSet_) audio_->PutBalance(balance_);
  return true;
}

// INDEX must be below the playlist's size; it isn't checked here.
void EngineMp3::PlayEntry(uint32_t index) {
  if (LoadFile(playlist_[index]))
    Run();
  else
    Log(__LINE__, "Unable to play mp3: ", playlist_[index]);
}

void EngineMp3::PlayList() {
  if (playlist_.empty()) {
    Log(__LINE__, "Cannot begin play of list - list is empty.");
    return;
  }
  currentIndex_ = 0;
  PlayEntry(0);
}

void EngineMp3::Update() {
  uint32_t now = FrameClock();
  // The signed difference survives a wrap of the clock: with a due time of 0xFFFFFFF0 and now = 5
  // it is 21, so the poll is due. Zero in lastPoll_ stands for no poll yet.
  if (lastPoll_ != 0 && static_cast<int32_t>(now - (lastPoll_ + pollInterval_)) <= 0) return;
  lastPoll_ = now;
  // A paused or stopped track is left alone; just a running one can move the playlist on.
  if (GetState() != platform::mediastate::Running) return;
  if (!IsAtEnd()) return;
  if (playlist_.empty()) {
    // With three entries the index runs 0, 1, 2, and then PlayList starts again at 0. A single
    // file played without a list is stopped.
    Stop();
  } else if (currentIndex_ + 1 < playlist_.size()) {
    ++currentIndex_;
    PlayEntry(currentIndex_);
  } else {
    PlayList();
  }
}

void EngineMp3::Run() {
  // loaded_ is set only after LoadFile has checked control_, and Finalize clears both, so it
  // guards the pointer here and in Pause and Stop.
  if (loaded_) control_->Run();
}

void EngineMp3::Pause() {
  if (loaded_) control_->Pause();
}

void EngineMp3::Stop() {
  if (loaded_) control_->Stop();
}

uint32_t EngineMp3::GetState() {
  if (!control_) return kNoState;
  int32_t state = 0;
  // The first argument is the longest wait in milliseconds, so a graph that is still changing
  // state can hold the caller for up to a second.
  if (platform::SoundFailed(control_->GetState(1000, &state))) return kNoState;
  return static_cast<uint32_t>(state);
}

// A position that can't be read counts as not at the end, so a failed query doesn't skip the
// track.
bool EngineMp3::IsAtEnd() {
  if (!seeking_) return false;
  int64_t current = 0, stop = 0;
  if (platform::SoundFailed(seeking_->GetCurrentPosition(&current))) {
    Log(__LINE__, "Failed to get current stream position.");
    return false;
  }
  if (platform::SoundFailed(seeking_->GetStopPosition(&stop))) {
    Log(__LINE__, "Failed to get stop stream position.");
    return false;
  }
  return current >= stop;
}

void EngineMp3::SetVolume(int32_t volume) {
  volume = std::clamp(volume, 0, 100);
  // Maps 0..100 to -5000..0 in hundredths of a decibel: 50 gives -2500, 100 gives 0, full volume.
  PutVolume(volume * 5000 / 100 - 5000);
}

// The value is remembered even without a graph; LoadFile applies it later.
void EngineMp3::PutVolume(int32_t raw) {
  volumeSet_ = true;
  volume_ = raw;
  if (audio_) audio_->PutVolume(raw);
}

// Remembered like the volume, but passed on as given, without a range check.
void EngineMp3::SetBalance(int32_t raw) {
  balanceSet_ = true;
  balance_ = raw;
  if (audio_) audio_->PutBalance(raw);
}

// Asks the graph, not the remembered value. Without audio_ the answer is 0, which on this scale is
// also full volume.
int32_t EngineMp3::GetVolume() {
  int32_t v = 0;
  if (audio_) audio_->GetVolume(&v);
  return v;
}

int32_t EngineMp3::GetBalance() {
  int32_t b = 0;
  if (audio_) audio_->GetBalance(&b);
  return b;
}

// Replaces the playlist, whereas ScanFolder alone appends to it.
void EngineMp3::AddFolder(const std::string& folder) {
  ClearPlaylist();
  ScanFolder(folder);
  folder_ = folder;
}

void EngineMp3::ScanFolder(const std::string& folder) { ScanFolderAt(folder, 0); }

void EngineMp3::ScanFolderAt(const std::string& folder, int depth) {
  // The first folder has depth 0, so levels 0 to 16 are scanned.
  if (depth > kMaxScanDepth) return;
  std::string base = AbsolutePath(folder);
  // Names are appended directly to the base below, so it has to end in a slash.
  if (!base.empty() && base.back() != '/') base += '/';
  // Files and folders matching the pattern, in one name order, as one search gives them.
  std::vector<std::string> files = platform::FindFiles(base, "*.mp3", false);
  std::vector<std::string> folders = platform::FindFiles(base, "*.mp3", true);
  std::vector<std::pair<std::string, bool>> entries;
  for (const std::string& f : files) entries.emplace_back(f, false);
  for (const std::string& d : folders) entries.emplace_back(d, true);
  // Compares bytes, so "B.mp3" comes before "a.mp3"; on equal names the file stays ahead of the
  // folder.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // A folder's tracks land where the folder's name sorts: a.mp3, folder b.mp3 holding x.mp3, then
  // c.mp3 play as a, x, c.
  for (const auto& [name, isFolder] : entries) {
    if (isFolder)
      ScanFolderAt(base + name, depth + 1);
    else
      playlist_.push_back(base + name);
  }
}
