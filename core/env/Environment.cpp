// The background base: the once-only set-up, the background picture, and the kinds by name.
#include "Environment.h"

#include "EgyptEnvironment.h"
#include "EngineRandom.h"
#include "GameUiServices.h"
#include "SpaceEnvironment.h"
#include "UnderwaterEnvironment.h"

namespace {
constexpr const char* kSource = "core\\Env";
}  // namespace

Environment::Environment(const std::string& name, const std::string& background, GameMap* map)
    : name_(name), background_(background), map_(map) {}

Environment::~Environment() = default;

void Environment::Draw() {
  if (!initialised_) return;
  UiServices().DrawSprite(0, 0, background_, false, false, 255);
}

void Environment::Update() {
  // Init is virtual, so this runs the derived background's whole set-up; the base constructor
  // could not, because virtual calls there reach only the base version.
  if (!initialised_) Init();
}

void Environment::Init() {
  if (initialised_) return;
  // A derived Init has to test Initialised() before calling this one, as SpaceEnvironment does:
  // afterwards the flag is already true and its scene would be skipped.
  initialised_ = true;
  UiServices().PreloadImage(background_);
}

int32_t Environment::Random(int32_t low, int32_t high) { return RandomBetweenAt(randomIndex_, low, high); }

// Names match exactly, case included, so "Space" falls through to the log line and null.
std::unique_ptr<Environment> CreateEnvironment(const std::string& name, GameMap* map) {
  if (name == "space") return std::make_unique<SpaceEnvironment>(map);
  if (name == "uw") return std::make_unique<UnderwaterEnvironment>(map);
  if (name == "gr") return std::make_unique<EgyptEnvironment>(map);
  UiServices().Log(kSource, __LINE__, "Unknown environment name: " + name);
  return nullptr;
}
