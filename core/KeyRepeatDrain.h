// Throws away the waiting auto-repeats of a held key, and nothing else.
#pragma once

// While the ship is steered by a held arrow key, the key's repeated key-downs pile
// up in the window's queue. This removes those at the front of the waiting
// key-downs that repeat VIRTUAL_KEY, and stops at the first key-down of another
// key: a Space or an Esc pressed meanwhile, and everything after it, stays.
// Returns how many were removed.
int DiscardKeyRepeats(int virtualKey);
