// Process-wide values of the host side: the more-games catalogue (absent until something loads
// it; every panel works without it) and two texts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/MoreAppObject.hpp"

class ConstantSdk {
 public:
  static inline std::optional<std::vector<MoreAppObject>> listMoreApp;
  static inline std::string dataHostJson;
  static inline std::string IDRewarded;
};
