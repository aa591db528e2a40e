// The desert background: the picture alone, nothing moves.
#include "EgyptEnvironment.h"

EgyptEnvironment::EgyptEnvironment(GameMap* map) : Environment("gr", "Data\\Images\\Env\\egypt\\egypt.rgb", map) {}
