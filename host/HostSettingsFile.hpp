// The game's host-side settings: where store links point, the game's own package id, the three
// fallback more-games ids, and overrides of the ad manager's per-build values. Read from
// assets/host-settings.json at start, then overridden key by key by the --host file
// (docs/host.md lists every key).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/host/SimulatedHost.hpp"

class ADManager;

namespace hostsettings {

inline constexpr const char* kFile = "host-settings.json";  // under the asset root

struct Values {
  std::string storeHost = "play.google.com";
  std::string gamePackage = "com.kindlefrost.game";
  std::array<std::string, 3> moreGames{"com.kindlefrost.emberpath", "com.kindlefrost.frostline",
                                       "com.kindlefrost.twinlights"};
  // The ad manager's scene values, when a settings file names them.
  std::optional<int> Locale_area;  // 0 = EN, 1 = CN, 2 = APP
  std::optional<bool> hasMore, isApplication, hasInsert_Seconds;
  std::optional<int> startAdtime;
  std::optional<std::string> calssl;
};

// The settings in force (defaults until load()).
Values& current();
// The keys this game adds to a settings file, with their checks.
const engine::GameSettingKeys& keys();
// Reads assets/host-settings.json (defaults when the assets folder has none), then applies the game
// keys of `overrides` (the --host file).
// False with one line naming the file and the key; `current()` is left alone then.
bool load(const engine::HostSettings& overrides, std::string& error);
// Values from the game keys of already checked settings, over `base`.
void apply(const engine::HostSettings& s, Values& base);

// A bare host name: dot-separated labels of letters, digits and inner hyphens; nothing else.
bool isBareHostName(const std::string& host);
// The store's details page of a package id: https://<storeHost>/store/apps/details?id=<id>, the id
// percent-encoded (everything but RFC 3986's unreserved characters).
std::string storeLink(const std::string& packageId);
// The same page on another store host (not checked here).
std::string storeLink(const std::string& host, const std::string& packageId);
std::string percentEncode(const std::string& text);

// Puts the overrides of the ad manager's scene values into `ad` (before it reads them).
void applyTo(ADManager& ad);

}  // namespace hostsettings
