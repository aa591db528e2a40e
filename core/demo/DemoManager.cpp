// Recording play into a demo file and playing the demo list back, step by step.
#include "DemoManager.h"

#include "EngineChecksum.h"
#include "EngineGameres.h"
#include "EngineStream.h"
#include "GameMap.h"
#include "GameStep.h"
#include "GameUiServices.h"
#include "GameVar.h"
#include "InGameScreen.h"
#include "Screen.h"
#include "Ship.h"

DemoManager* gDemoManager = nullptr;

const char kDemoListFile[] = "Data\\demo\\demolist.txt";
const char kDemoFolder[] = "Data\\Demo\\";
const char kNewRecordingFile[] = "Data\\Demo\\noname.dem";

namespace {

const char kLogSource[] = "DemoManager";
constexpr int kRecordingSavedMessage = 80;
// Recordings run at the middle ball speed, whatever the player's difficulty.
constexpr int32_t kDemoSpeedLevel = 1;
constexpr int32_t kLivesAtStart = 3;

void Log(int line, const std::string& text, const std::string& name = std::string()) {
  UiServices().Log(kLogSource, line, text + name);
}

InGameScreen* InGame() { return gInGameScreen; }
bool MapLoaded() { return InGame() && InGame()->map; }

// The map is loaded as the console would load it; it restarts the random sequence.
void LoadMap(const std::string& name) {
  std::vector<std::string> args{name};
  GetGlobalProperties().CallFunction("MapLoad", &args);
}

// A demo runs the same course in a fresh game and after an hour of play: the
// counters that otherwise live across levels start from zero too.
void ResetGameForDemo() {
  // The help panel or the game menu left open would keep the map from running while
  // the rules go on: with no block counted the level would be won at once.
  InGame()->ToggleHelp(false);
  InGame()->ShowPauseMenu(false);
  InGame()->ResetGame();
  InGameScreen::ResetSharedCounters();
  Ship::ResetSharedCounters();
  InGame()->SetSpeedLevel(kDemoSpeedLevel);
}

}  // namespace

bool DemoPlaying() { return gDemoManager && gDemoManager->Playing(); }
bool DemoRecording() { return gDemoManager && gDemoManager->Recording(); }

DemoManager::~DemoManager() {
  if (recording) StopRecording();
}

void DemoManager::StartRecording(const std::string& fileName) {
  demoFileName = fileName;
  if (demoFileName.empty()) return;
  // Only a map that was loaded from a file can be loaded again for playback, and
  // only under a name the file's reader keeps whole.
  if (!MapLoaded() || InGame()->map->fileName.empty() || InGame()->map->fileName.size() > kMaxStreamString) {
    Log(__LINE__, "Nothing to record: the map was not loaded from a file, or its name is too long.");
    return;
  }
  mapName = InGame()->map->fileName;
  ResetGameForDemo();
  // Playback starts with no score and three lives: so does the recording, or the
  // two would part at the first lost ball.
  InGame()->SetScore(0);
  InGame()->SetLives(kLivesAtStart);
  LoadMap(mapName);
  if (!MapLoaded()) return;  // the map load went back to the main menu
  InGame()->CreateShip();
  const UiPoint cursor = UiServices().CursorPos();
  startX = cursor.x;
  startY = cursor.y;
  recording = true;
  events.clear();
  nextEvent = 0;
  startStep = gStepCounter;
}

void DemoManager::RecordEvent(const InputEvent& event) {
  DemoEvent e;
  e.stepOffset = gStepCounter - startStep;
  e.event = event;
  events.push_back(e);
}

void DemoManager::StopRecording() {
  const bool saved = SaveDemo();
  startStep = 0;
  recording = false;
  // Said only when it is true.
  if (saved && InGame() && IsCurrentScreen(InGame())) {
    const std::string text = UiServices().Message(kRecordingSavedMessage);
    InGame()->ShowCaption(text);
    InGame()->ShowStaticText(text);
  }
}

bool DemoManager::SaveDemo() {
  DemoData demo;
  demo.mapName = mapName;
  demo.events = events;
  demo.startX = startX;
  demo.startY = startY;
  const std::vector<uint8_t> bytes = EncodeDemo(demo);
  if (!SaveWithChecksum(demoFileName, bytes.data(), bytes.size())) {
    Log(__LINE__, "Error opening file: ", demoFileName);
    return false;
  }
  return true;
}

void DemoManager::StartDemos() {
  // Playback would load its map under the recorder.
  if (recording) return;
  currentDemo = -1;
  demoList.Clear();
  demoList.Load(kDemoListFile);
  NextDemo(true);
}

void DemoManager::NextDemo(bool advance) {
  nextEvent = 0;
  playing = false;
  startStep = 0;
  const int32_t lines = static_cast<int32_t>(demoList.Count());
  if (lines > 0 && advance && currentDemo < lines - 1) {
    ++currentDemo;
    const std::string& line = demoList.Get(static_cast<uint32_t>(currentDemo));
    if (!line.empty()) {
      PlayDemo(kDemoFolder + line);
      if (playing) return;
    }
  }
  // The run ends. The game's end is a demo's: no best players are written.
  playing = true;
  if (InGame() && IsCurrentScreen(InGame())) InGame()->QuitToMenu();
  playing = false;
}

void DemoManager::PlayDemo(const std::string& fileName) {
  demoFileName = fileName;
  LoadDemo();
  playing = !events.empty() && MapLoaded();
  if (playing) startStep = gStepCounter;
}

void DemoManager::LoadDemo() {
  events.clear();
  nextEvent = 0;
  ResBuffer buffer;
  if (!ExtractFile(demoFileName, buffer) || !buffer.data) {
    Log(__LINE__, "File not extracted: ", demoFileName);
    return;
  }
  DemoData demo;
  if (!VerifyBufferChecksum(buffer.data, buffer.size) || !DecodeDemo(buffer.data, buffer.size - 4, &demo)) {
    Log(__LINE__, "File is corrupted: ", demoFileName);
    return;
  }
  if (!InGame()) return;
  mapName = demo.mapName;
  if (!IsCurrentScreen(InGame())) SetCurrentScreen(InGame());
  ResetGameForDemo();
  InGame()->SetScore(0);
  InGame()->SetLives(kLivesAtStart);
  // From here on the game is a demo's, so a failed load writes nothing for the player.
  playing = true;
  LoadMap(mapName);
  playing = false;
  if (!MapLoaded()) return;
  events = std::move(demo.events);
  // Both the drawn cursor and the pointer, so a visible cursor can't pull the ship
  // to where the pointer was before.
  startX = demo.startX;
  startY = demo.startY;
  UiServices().SetCursorPos(startX, startY);
  UiServices().StoreMousePoint(startX, startY);
  InGame()->CreateShip();
}

void DemoManager::Update() {
  if (!demoFileName.empty() && playing) ProcessEvents(gStepCounter - startStep);
}

bool DemoManager::ProcessEvents(uint32_t elapsed) {
  auto ended = [&] { return nextEvent >= events.size() || events[nextEvent].stepOffset < elapsed; };
  if (ended()) {
    NextDemo(true);
    return false;
  }
  for (;;) {
    if (events[nextEvent].stepOffset > elapsed) return true;
    const DemoEvent e = events[nextEvent];
    DispatchEvent(e);
    ++nextEvent;
    // The next demo starts in the very step this one's last event is played.
    if (ended()) {
      NextDemo(true);
      return false;
    }
  }
}

void DemoManager::DispatchEvent(const DemoEvent& demoEvent) {
  const InputEvent& e = demoEvent.event;
  const InputHandlerTable& h = inputHandlers;
  switch (e.type) {
    case kInputLButtonDown:
      if (h.onLButtonDown) h.onLButtonDown(e.x, e.y);
      break;
    case kInputLButtonUp:
      if (h.onLButtonUp) h.onLButtonUp(e.x, e.y);
      break;
    case kInputMouseMove:
      if (h.onMouseMove) h.onMouseMove(e.x, e.y);
      break;
    case kInputMouseWheel:
      if (h.onMouseWheel) h.onMouseWheel(e.x, e.y, e.wheelDelta);
      break;
    default:
      break;  // keys, the right button and double clicks are kept but not played
  }
}
