// The pace of the game: at most one game step per new 16 ms tick, and what one step does.
#pragma once

#include <cstdint>

// Counts game steps from load; demos stamp their events with it.
extern uint32_t gStepCounter;
// The frame clock at the first think, and the last 16 ms tick a step ran for.
extern uint32_t gFrameStartTime;
extern uint32_t gLastTick;

constexpr uint32_t kStepMs = 16;

// A test's look at the game in every step, after the thinking and before the
// demo player (a digest of play); null, and so nothing, in the game.
extern void (*gStepProbe)();

// Decides, from the frame clock of one think, whether a step is due. The first
// call only starts the count. There is no catch-up: after a long pause one step
// runs and the count jumps to the present tick. Ticks are measured from the time
// of the last stepped tick, so the clock's wrap after 2^32 ms changes nothing.
bool StepDue(uint32_t now);

// Forgets the pacing, as at load (the step counter too).
void ResetStepPacing();

// Hands every queued event, oldest first, to its handler and empties the queue;
// events queued by a handler meanwhile are handed on in the same pass.
void DispatchInputQueue();

// One game step: the input, the counter, steering, the UI, the screen, the demos.
void RunGameStep();

// Whether ModulePaint draws: a frame for each step, and none while no step ran since the
// last frame (a frame of the same state again would only be drawn to be thrown away). A
// paint with no think since the last one draws, as a caller that paints on its own expects.
bool FrameWanted();
void NoteFramePainted();

// The body of ModuleThinking: sound upkeep, at most one step, the windowed pause,
// and the frame clock latched for the next call.
void ThinkModule();
