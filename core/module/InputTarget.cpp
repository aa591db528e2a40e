// The game's own answers to the input handlers: the in-game screen and the demo player.
#include "InputTarget.h"

namespace {
InputTarget gGameTarget;
InputTarget* gInstalled = nullptr;
}  // namespace

InputTarget& Targets() { return gInstalled ? *gInstalled : gGameTarget; }
void InstallInputTarget(InputTarget* target) { gInstalled = target; }

// TODO(init): forward to the in-game screen once it lands.
bool InputTarget::InGame() { return false; }
int InputTarget::PlayState() { return 0; }
void InputTarget::SetPlayState(int) {}
bool InputTarget::BeginAim() { return false; }
bool InputTarget::ReleaseOrFire() { return false; }
bool InputTarget::RotateAim(int) { return false; }
void InputTarget::UpdateAimPath() {}
bool InputTarget::ConsoleOpen() { return false; }
void InputTarget::ToggleConsole() {}
void InputTarget::ToggleDisplayMode() {}
bool InputTarget::GameMenuShown() { return false; }
void InputTarget::ShowPauseMenu(bool) {}
bool InputTarget::HelpShown() { return false; }
void InputTarget::ToggleHelp(bool) {}
void InputTarget::ExecCommand(const std::string&) {}
void InputTarget::SpawnObject(const std::string&) {}

// TODO(init): forward to the demo player once it lands.
bool InputTarget::DemoPlayerExists() { return false; }
bool InputTarget::DemoRecording() { return false; }
bool InputTarget::DemoPlaying() { return false; }
void InputTarget::StartRecording(const std::string&) {}
