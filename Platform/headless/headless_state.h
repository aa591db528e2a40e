// Shared state of the headless backend: the record, the answers and the script.
#pragma once

#include <cstdint>
#include <string>

namespace platform::headless {

void Record(const std::string& line);
int NextAnswer(uint32_t flags);  // scripted, else from PLINKAR_MSGBOX_ANSWERS, else the default
void NoteMessageBox(uint32_t owner, const std::string& text, const std::string& caption,
                    uint32_t flags, int answer);
void ResetRecord();

// Queues the script entries that are due at virtual time NOW.
void RunDueScript(uint32_t now);
// The time of the next entry; false when none is left.
bool NextScriptTime(uint32_t* time);
void LoadScriptFromEnvironmentOnce();
void ResetScript();

// The pretended pointer position in screen pixels.
void SetPointer(int x, int y);
void GetPointer(int* x, int* y);

std::string Quote(const std::string& s);

}  // namespace platform::headless
