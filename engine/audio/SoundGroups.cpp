/*
 * Reads named groups of clips from a JSON file on first use, keeps them in one static Definitions
 * and turns a group name into a single Mixer play. Lookups go through find(), which loads again
 * after reload() or when the asset root has changed. Immediate plays pick a clip and pass the key
 * "grp:" plus the name, by which they are stopped later; delayed ones wait in the Mixer's pending
 * list and come back through play().
 */
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/audio/Audio.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

namespace {

constexpr const char* kGroupsFile = "sounds/groups.json";
constexpr int kMaxDepth = 8;

struct Group {
  std::vector<std::string> clips;
  float volume = 1, pitch = 1;
};

struct Definitions {
  bool loaded = false;
  std::string root;  // asset root they were read from
  std::map<std::string, Group> groups;
  std::set<std::string> reportedUnknown;
  unsigned rng = 0x2545f491u;  // own sequence: sound choice must not disturb the game's random numbers
};

Definitions& defs() {
  static Definitions d;
  return d;
}

void load(Definitions& d) {
  // Resets everything, so a reload also restarts the random sequence and lets unknown names be
  // logged again.
  d = Definitions{};
  // Set before reading, so a missing or malformed file is not read again on every lookup.
  d.loaded = true;
  d.root = Resources::assetRoot();
  std::ifstream in(d.root + "/" + kGroupsFile, std::ios::binary);
  if (!in) {
    log(std::string("Sound groups: cannot read ") + kGroupsFile + "; no group will play");
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // The callback discards values nested deeper than 8, and the final false makes a syntax error
  // yield a discarded value instead of an exception.
  nlohmann::json j = nlohmann::json::parse(
      ss.str(), [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) { return depth <= kMaxDepth; },
      false);
  if (j.is_discarded() || !j.is_object()) {
    log(std::string("Sound groups: ") + kGroupsFile + " is not a JSON object of groups; no group will play");
    return;
  }
  for (auto& item : j.items()) {
    // Named copies, not structured bindings: lambdas cannot capture those before clang 16.
    const std::string& name = item.key();
    const nlohmann::json& g = item.value();
    auto bad = [&](const std::string& field, const std::string& why) {
      log(std::string("Sound groups: ") + kGroupsFile + ", group '" + name + "', field '" + field +
          "': " + why + "; the group is skipped");
    };
    if (!g.is_object()) {
      bad("", "expected an object with \"clips\"");
      continue;
    }
    Group out;
    bool ok = true;
    for (auto& [key, v] : g.items()) {
      if (key == "clips") {
        if (!v.is_array() || v.empty()) {
          bad(key, "expected a non-empty list of sound paths");
          ok = false;
          break;
        }
        for (auto& c : v) {
          if (!c.is_string()) {
            bad(key, "expected sound paths as strings");
            ok = false;
            break;
          }
          if (std::string why; !Resources::insideAssets(c.get<std::string>(), why)) {
            bad(key, "sound '" + c.get<std::string>() + "' " + why);
            ok = false;
            break;
          }
          out.clips.push_back(c.get<std::string>());
        }
      } else if (key == "volume" || key == "pitch") {
        if (!v.is_number() || v.get<double>() < 0 || (key == "pitch" && v.get<double>() <= 0)) {
          bad(key, "expected a positive number");
          ok = false;
          break;
        }
        (key == "volume" ? out.volume : out.pitch) = v.get<float>();
      } else {
        bad(key, "unknown field (use clips, volume, pitch)");
        ok = false;
        break;
      }
      if (!ok) break;
    }
    if (ok && out.clips.empty()) {
      bad("clips", "missing");
      ok = false;
    }
    // Only groups with at least one clip get in, which play() relies on for n - 1 and r % n.
    if (ok) d.groups[name] = std::move(out);
  }
}

const Group* find(const std::string& name) {
  Definitions& d = defs();
  if (!d.loaded || d.root != Resources::assetRoot()) load(d);
  auto it = d.groups.find(name);
  return it == d.groups.end() ? nullptr : &it->second;
}

}  // namespace

void SoundGroups::play(const std::string& group, float volumeFactor, float pitch, float delay,
                       int variation) {
  const Group* g = find(group);
  if (!g) {
    if (defs().reportedUnknown.insert(group).second)
      log("Sound groups: no group '" + group + "' in " + kGroupsFile);
    return;
  }
  Mixer& m = Mixer::get();
  if (delay > 0) {
    // Queues the name and not g: tick() calls play() again, which looks the group up anew, so a
    // reload meanwhile cannot leave a dangling pointer.
    m.pending.push_back({delay, group, volumeFactor, pitch, variation});
    return;
  }
  size_t n = g->clips.size();
  size_t pick;
  if (variation >= 0) {
    // An index past the end takes the last clip: variation 7 of 3 clips plays index 2.
    pick = size_t(variation) < n ? size_t(variation) : n - 1;
  } else {
    unsigned& r = defs().rng;
    // Xorshift steps never turn a non-zero state into zero, but a zero seed would stay zero and
    // pick the first clip each time.
    r ^= r << 13;
    r ^= r >> 17;
    r ^= r << 5;
    pick = r % n;
  }
  m.play(g->clips[pick], g->volume * volumeFactor, g->pitch * pitch, false, "grp:" + group, group);
}

void SoundGroups::stopGroup(const std::string& group) {
  Mixer& m = Mixer::get();
  std::erase_if(m.pending, [&](auto& p) { return p.group == group; });
  m.stopOwner("grp:" + group);
}

void SoundGroups::stopAll() {
  Mixer& m = Mixer::get();
  m.pending.clear();
  m.stopPrefix("grp:");
}

bool SoundGroups::exists(const std::string& group) {
  return find(group) != nullptr;
}

void SoundGroups::reload() {
  // Only clears the flag; the old groups stay until the next find() replaces them.
  defs().loaded = false;
}

}  // namespace engine
