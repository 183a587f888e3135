// Process-wide data of the self-promotion panels: the more-games catalogue and two texts. Static
// only; nothing of it is stored between runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Registry.hpp"

// One entry of a downloaded more-games catalogue.
struct MoreAppObject {
  std::string icon;  // image link
  std::string info;
  std::string id;
  std::string name;
  std::string package_name;
  std::string status;
  std::string url;  // opened on click
};

class ConstantSdk {
 public:
  ConstantSdk() = delete;

  // The catalogue; absent until something loads it.
  static inline std::optional<std::vector<MoreAppObject>> listMoreApp;
  static inline std::string dataHostJson;
  // Cleared by the splash at every launch.
  static inline std::string IDRewarded;

  // Registered for dumps and state hashes only: it has no instances, so no scene can place it.
  static engine::ClassInfo describe();
};
