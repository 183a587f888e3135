// One entry of a downloaded more-games catalogue. The game reads icon, package_name and url.
#pragma once

#include <string>

struct MoreAppObject {
  std::string icon{};  // image link
  std::string info{};
  std::string id{};
  std::string name{};
  std::string package_name{};
  std::string status{};
  std::string url{};  // link opened on click
};
