// The desert background: one still picture.
#pragma once

#include "Environment.h"

class EgyptEnvironment : public Environment {
 public:
  explicit EgyptEnvironment(GameMap* map);
};
