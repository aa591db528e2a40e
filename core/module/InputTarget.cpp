// The game's own answers to the input handlers: the in-game screen and the demo player.
#include "InputTarget.h"

#include "DemoManager.h"
#include "InGameScreen.h"
#include "Screen.h"

namespace {
// Answers the input handlers by forwarding each question or request to the in-game screen or the
// demo player. This object holds no state of its own: each call reads the global pointers afresh,
// so it can be used before those objects are created and after their pointers are cleared.
InputTarget gGameTarget;
InputTarget* gInstalled = nullptr;
}  // namespace

InputTarget& Targets() { return gInstalled ? *gInstalled : gGameTarget; }
// The pointer is only borrowed and never deleted here, so the target must stay alive until another
// one or null is installed.
void InstallInputTarget(InputTarget* target) { gInstalled = target; }

// The in-game screen exists from the project's start-up to its release.
namespace {
InGameScreen* InGame_() { return gInGameScreen; }
}  // namespace

// Existing isn't enough here, while the calls below check only that. Alt+Enter therefore reaches
// the screen even while another one is current.
bool InputTarget::InGame() { return InGame_() && IsCurrentScreen(InGame_()); }
int InputTarget::PlayState() { return InGame_() ? InGame_()->GetState() : kStateIdle; }
void InputTarget::SetPlayState(int state) {
  if (InGame_()) InGame_()->SetState(state);
}
// False, also given without a screen, lets the left click go on to the UI.
bool InputTarget::BeginAim() { return InGame_() && InGame_()->BeginAim(); }
bool InputTarget::ReleaseOrFire() { return InGame_() && InGame_()->ReleaseOrFire(); }
// Only the low 16 bits count, signed: 0xFFFF turns the aim by -1.
bool InputTarget::RotateAim(int delta) { return InGame_() && InGame_()->RotateAim(static_cast<int16_t>(delta)); }
void InputTarget::UpdateAimPath() {
  if (InGame_()) InGame_()->UpdateAimPath();
}
bool InputTarget::ConsoleOpen() { return InGame_() && (InGame_()->IsConsoleSliding() || InGame_()->IsConsoleShown()); }
void InputTarget::ToggleConsole() {
  if (InGame_()) InGame_()->ToggleConsole();
}
void InputTarget::ToggleDisplayMode() {
  if (InGame_()) InGame_()->ToggleDisplayMode();
}
bool InputTarget::GameMenuShown() { return InGame_() && InGame_()->IsGameMenuShown(); }
void InputTarget::ShowPauseMenu(bool show) {
  if (InGame_()) InGame_()->ShowPauseMenu(show);
}
bool InputTarget::HelpShown() { return InGame_() && InGame_()->IsHelpShown(); }
void InputTarget::ToggleHelp(bool show) {
  if (InGame_()) InGame_()->ToggleHelp(show);
}
void InputTarget::ExecCommand(const std::string& line) {
  if (InGame_()) InGame_()->ExecCommand(line);
}
void InputTarget::SpawnObject(const std::string& kind) {
  if (InGame_()) InGame_()->SpawnObject(kind);
}

bool InputTarget::DemoPlayerExists() { return gDemoManager != nullptr; }
// Without the leading :: this would call itself forever.
bool InputTarget::DemoRecording() { return ::DemoRecording(); }
bool InputTarget::DemoPlaying() { return ::DemoPlaying(); }
void InputTarget::StartRecording(const std::string& file) {
  if (gDemoManager) gDemoManager->StartRecording(file);
}
