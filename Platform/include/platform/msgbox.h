// Message boxes: modal questions and notices.
#pragma once

#include <cstdint>
#include <string>

// The library exports what this header declares, and nothing else of its own.
#pragma GCC visibility push(default)

namespace platform {

// Flags, combined with |: one button set, one icon, then any of the extras.
namespace mb {
constexpr uint32_t Ok = 0x00000000;
constexpr uint32_t OkCancel = 0x00000001;
constexpr uint32_t YesNoCancel = 0x00000003;
constexpr uint32_t YesNo = 0x00000004;
constexpr uint32_t RetryCancel = 0x00000005;
constexpr uint32_t IconError = 0x00000010;
constexpr uint32_t IconQuestion = 0x00000020;
constexpr uint32_t IconWarning = 0x00000030;  // also the exclamation icon
constexpr uint32_t IconInformation = 0x00000040;
constexpr uint32_t SetForeground = 0x00010000;
constexpr uint32_t Topmost = 0x00040000;
constexpr uint32_t ButtonMask = 0x0000000F;
constexpr uint32_t IconMask = 0x000000F0;
}  // namespace mb

// Answers.
namespace answer {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Retry = 4;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace answer

// Shows a modal box owned by OWNER (a window id, or 0) and returns the answer.
// SDL: a box drawn in a window of its own, centred on the owner's screen and holding
// the keyboard (Enter and Space answer the focused button, the first at the start; Esc
// the Cancel or No button); the system's box where that cannot be drawn (not the main
// thread); when no box can be shown (no display), the text goes to stderr and the answer
// is the default below. Headless: the box is recorded and
// answered from the script (PushMessageBoxAnswer, "answer" lines), or by default.
// Default answers: Ok for Ok boxes, otherwise Cancel, or No for Yes/No.
int ShowMessageBox(uint32_t owner, const std::string& text, const std::string& caption, uint32_t flags);

int DefaultAnswer(uint32_t flags);

}  // namespace platform

#pragma GCC visibility pop
