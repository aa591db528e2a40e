// What the module's entry points ask of the engine, in one narrow place.
#pragma once

#include <cstdint>
#include <string>

// Each of these does nothing (or answers the quiet default) while the singleton it
// needs doesn't exist, so every entry point runs whatever has been built so far.

// Sound and music upkeep, on every think.
void UpdateSoundAndMusic();
// Losing the window mutes the sound and pauses the music; getting it back undoes that.
void MuteSoundAndMusic();
void UnmuteSoundAndMusic();

// The frame clock: the tick count latched at the end of the previous think, so all
// readers agree on the time during one call.
uint32_t CurrentFrameClock();
void LatchFrameClock();

// The display.
bool DisplayMayPaint();  // set up, and not drawn by the loading clock right now
void EraseFrame();
void FlipFrame();        // also draws the drawn cursor
void DrawFrameText(int font, int x, int y, const std::string& text);
int DisplayFrameRate();
void HideDrawnCursor();

// A message text by number; empty when unknown.
std::string MessageText(int number);

// The loader's window.
// Yes/No question with the question icon, owned by the window; true for Yes.
bool AskYesNo(uint32_t window, const std::string& text, const std::string& title);
