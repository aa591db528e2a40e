// Property sets, their saved form and the global set with the script functions.
#include "GameVar.h"

#include "EngineLog.h"
#include "EngineStream.h"
#include "EngineText.h"
#include "EngineUtils.h"

// The source name its log lines carry (with Msg_Location 1).
constexpr char kLogSource[] = "Game\\GameVar";

namespace {

// Works on its own copy, leaving the caller's name as it was. Every lookup and insertion by name
// goes through here, which is what makes names case-blind.
std::string Lower(std::string s) {
  ToLower(s);
  return s;
}

}  // namespace

// Calls the virtual SetProperty, so a number set on a mirrored set reaches the global set too.
void PropertySet::SetInt(const std::string& name, int32_t value) {
  SetProperty(name, IntToString(value));
}

void PropertySet::SetProperty(const std::string& name, const std::string& value) {
  std::string key = Lower(name);
  auto it = variables_.find(key);
  if (it != variables_.end()) {
    if (value.empty())
      variables_.erase(it);
    else
      it->second = value;
    return;
  }
  // Empty values are stored here as well, which lets Load bring back a pair that was saved with
  // one. Setting "" twice on an existing name thus removes it and then adds it again, empty.
  variables_.emplace(std::move(key), value);
}

// A missing name yields a shared empty string, so the reference is valid either way. A reference
// to a stored value dies when that variable is removed.
const std::string& PropertySet::GetValue(const std::string& name) const {
  static const std::string kEmpty;
  auto it = variables_.find(Lower(name));
  return it == variables_.end() ? kEmpty : it->second;
}

// The default stands in for a missing name only; a name stored with an empty value returns that
// empty value.
std::string PropertySet::GetString(const std::string& name, const std::string& def) const {
  auto it = variables_.find(Lower(name));
  return it == variables_.end() ? def : it->second;
}

int32_t PropertySet::GetInt(const std::string& name, int32_t def) const {
  auto it = variables_.find(Lower(name));
  return it == variables_.end() ? def : StringToInt(it->second);
}

bool PropertySet::Has(const std::string& name) const {
  return variables_.count(Lower(name)) != 0;
}

// The first registration wins; a second one under the same name, in whatever case, is logged and
// dropped.
void PropertySet::RegisterFunction(const std::string& name, ScriptFunction function) {
  std::string key = Lower(name);
  if (functions_.count(key)) {
    LogAt(kLogSource, __LINE__, "Script function " + key + " is already registered!", "");
    return;
  }
  functions_.emplace(std::move(key), function);
}

bool PropertySet::CallFunction(const std::string& name, std::vector<std::string>* args) const {
  auto it = functions_.find(Lower(name));
  // A name registered with a null function counts as unknown here, although HasFunction reports
  // it.
  if (it == functions_.end() || !it->second) return false;
  it->second(args);
  return true;
}

bool PropertySet::HasFunction(const std::string& name) const {
  return functions_.count(Lower(name)) != 0;
}

void PropertySet::Save(EngineStream& stream) const {
  uint32_t count = static_cast<uint32_t>(variables_.size());
  stream.Write(&count, 4);
  for (const auto& [name, value] : variables_) {
    WriteString(stream, name);
    WriteString(stream, value);
  }
}

bool PropertySet::Load(EngineStream& stream) {
  variables_.clear();
  stream.IsOk();
  uint32_t count = 0;
  stream.Read(&count, 4);
  if (!stream.IsOk()) return false;
  // Every pair takes at least eight bytes, so a count that lies ends at the
  // first failed read instead of spinning through billions of empty pairs.
  for (uint32_t i = 0; i < count; ++i) {
    std::string name, value;
    ReadString(stream, name);
    ReadString(stream, value);
    // Pairs read before the failure stay in the set.
    if (!stream.IsOk()) return false;
    // The virtual call also gives a mirrored set's loaded values their global copies.
    SetProperty(name, value);
  }
  return true;
}

void PropertySet::SaveFunctionList(const std::string& fileName) const {
  EngineText text;
  for (const auto& entry : functions_) text.AddLine(entry.first);
  text.Save(fileName);
}

void PropertySet::SaveVariables(const std::string& fileName) const {
  EngineText text;
  for (const auto& [name, value] : variables_) text.AddLine(name + "=" + value);
  text.Save(fileName);
}

MirroredPropertySet::MirroredPropertySet(const std::string& owner) : owner_(owner) {}

MirroredPropertySet::~MirroredPropertySet() {
  // Names first: removing entries while walking the table would invalidate the walk.
  std::vector<std::string> names;
  names.reserve(variables_.size());
  for (const auto& entry : variables_) names.push_back(entry.first);
  for (const auto& name : names) MirroredPropertySet::SetProperty(name, "");
}

// For owner "map" and name "Env" the local key is "env" and the global one "map.env", since the
// global set lower-cases the joined name.
void MirroredPropertySet::SetProperty(const std::string& name, const std::string& value) {
  PropertySet::SetProperty(name, value);
  GetGlobalProperties().SetProperty(owner_ + "." + name, value);
}

// Built on the first call, so it is ready even for code running before main. Mirrored sets must be
// destroyed before it, because their destructor writes to it.
PropertySet& GetGlobalProperties() {
  static PropertySet global;
  return global;
}
