// Script functions of the map tool only: what no game function sets, and assertions.
#pragma once

// Registers HoldBonus, AssertVar, AssertObjects, AssertHeld and Fail in the global
// set. The game never registers them: its console knows exactly its own 26.
void RegisterMapToolFunctions();

// The log line every failed assertion starts with; it ends the tool with an error.
inline constexpr const char kAssertionFailed[] = "Assertion failed: ";
