// Throws away the waiting auto-repeats of a held key, and nothing else.
#pragma once

// While the ship is steered by a held arrow key, the key's repeated key-downs pile
// up in the window's queue. This removes those at the front of the waiting
// key-downs that repeat VIRTUAL_KEY, and stops at the first other key message: a
// Space or an Esc pressed meanwhile, a key released, and everything after it, stay
// (so a quick release and press again of the same key keeps its new press).
// Returns how many were removed.
int DiscardKeyRepeats(int virtualKey);
