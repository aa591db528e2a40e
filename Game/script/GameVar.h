// Property sets: script variables, map and object properties, the script-function registry.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class EngineStream;

// A script function takes its argument words and leaves its results in global variables.
using ScriptFunction = void (*)(std::vector<std::string>* args);

// A small table of named text values; names are case-blind (stored lower-cased)
// and kept in ascending byte order, which the saved form and the list files rely on.
class PropertySet {
 public:
  PropertySet() = default;
  // Virtual so that a mirrored set deleted through a base pointer still cleans up
  // its copies in the global set.
  virtual ~PropertySet() = default;
  PropertySet(const PropertySet&) = delete;
  PropertySet& operator=(const PropertySet&) = delete;

  virtual void SetInt(const std::string& name, int32_t value);
  // The one place where a variable changes: an empty value removes a name that
  // exists, and adds a name that does not (with an empty value).
  virtual void SetProperty(const std::string& name, const std::string& value);

  const std::string& GetValue(const std::string& name) const;
  // By value: the default is often a temporary of the caller.
  std::string GetString(const std::string& name, const std::string& def) const;
  int32_t GetInt(const std::string& name, int32_t def) const;
  bool Has(const std::string& name) const;

  void RegisterFunction(const std::string& name, ScriptFunction function);
  bool CallFunction(const std::string& name, std::vector<std::string>* args) const;
  bool HasFunction(const std::string& name) const;

  // Saved form: uint32 count, then (name, value) strings in name order.
  void Save(EngineStream& stream) const;
  // Returns false when the stream ended before the promised pairs were read.
  bool Load(EngineStream& stream);

  void SaveFunctionList(const std::string& fileName) const;
  void SaveVariables(const std::string& fileName) const;

  const std::map<std::string, std::string>& Variables() const { return variables_; }
  const std::map<std::string, ScriptFunction>& Functions() const { return functions_; }
  // Empties the variable table without going through SetProperty.
  void ClearVariables() { variables_.clear(); }

 protected:
  std::map<std::string, std::string> variables_;
  std::map<std::string, ScriptFunction> functions_;
};

// The set of a map ("map") or of an object (its name): every change is copied
// into the global set as owner + "." + name, so scripts read it as map.env.
class MirroredPropertySet : public PropertySet {
 public:
  explicit MirroredPropertySet(const std::string& owner);
  ~MirroredPropertySet() override;
  void SetProperty(const std::string& name, const std::string& value) override;
  const std::string& Owner() const { return owner_; }

 private:
  std::string owner_;
};

// The process-wide set: script variables and the script-function registry.
PropertySet& GetGlobalProperties();
