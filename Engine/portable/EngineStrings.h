// The message table: every text shown to the player, by number, from "Data\Text\messages.txt".
#pragma once

#include <cstdint>
#include <map>
#include <string>

class EngineStrings {
 public:
  // Reads the table; logs "Loaded text messages: " and the count when there are any.
  explicit EngineStrings(const std::string& fileName = "Data\\Text\\messages.txt");

  // The message, or "" when the table lacks it.
  const std::string& Get(int32_t number) const;
  size_t Count() const { return messages_.size(); }

 private:
  std::map<int32_t, std::string> messages_;
};

// Singleton: made by the module's start-up after the surface cache, deleted at shutdown; main thread only.
extern EngineStrings* gStrings;
