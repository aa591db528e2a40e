// The input queue.
#include "InputQueue.h"

InputQueue gInputQueue;
