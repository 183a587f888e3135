/*
 * Reads the game's own host settings, checks them and hands them to the ad manager and the store
 * links. The key list and its check go to the settings loader, which uses them on the file; the
 * accepted values are then laid over one another, file first and overrides second, and become the
 * shared current values. Links and the ad manager read those shared values, so load() has to run
 * before them to have an effect.
 */
#include "host/HostSettingsFile.hpp"

#include <cctype>

#include "engine/net/Net.hpp"
#include "engine/render/Sprite.hpp"
#include "host/ADManager.hpp"

namespace hostsettings {
namespace {

using engine::Value;

bool isText(const Value& v) {
  return v.kind() == Value::Kind::String;
}

// Takes a real boolean or exactly one of four texts; "True" or the number 1 is refused. On failure
// out is left untouched.
bool readBool(const Value& v, bool& out) {
  if (v.kind() == Value::Kind::Bool) return out = v.asBool(), true;
  if (!isText(v)) return false;
  const std::string& s = v.asString();
  if (s == "true" || s == "1") return out = true, true;
  if (s == "false" || s == "0") return out = false, true;
  return false;
}

bool readInt(const Value& v, int& out) {
  if (v.kind() == Value::Kind::Int) {
    // Tested before the cast, which would otherwise cut a larger number down to a wrong one.
    if (v.asInt() < INT32_MIN || v.asInt() > INT32_MAX) return false;
    return out = int(v.asInt()), true;
  }
  if (!isText(v) || v.asString().empty()) return false;
  const std::string& s = v.asString();
  // Digits start after an optional minus sign. For a lone "-" this index equals the length, so the
  // text is refused; "+5" fails at the digit test.
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size() || s.size() > 10) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (!std::isdigit((unsigned char)s[k])) return false;
  out = std::stoi(s);
  return true;
}

// A name gives its position in the list, so "CN", "1" and the number 1 all yield 1. The order must
// match ADManager::gnhw, as applyTo() casts the number to it. An out-of-range number is still
// written to out, so use out only when the result is true.
bool readArea(const Value& v, int& out) {
  if (isText(v)) {
    static const char* kNames[] = {"EN", "CN", "APP"};
    for (int i = 0; i < 3; ++i)
      if (v.asString() == kNames[i]) return out = i, true;
  }
  return readInt(v, out) && out >= 0 && out <= 2;
}

// A package id or similar short text: printable, no blanks.
bool plainText(const std::string& s) {
  if (s.empty() || s.size() > 255) return false;
  // Read as unsigned so that UTF-8 bytes from 0x80 up pass; as negative chars they would fall
  // under the blank test.
  for (unsigned char c : s)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool readList3(const Value& v, std::array<std::string, 3>& out) {
  std::vector<std::string> items;
  if (v.kind() == Value::Kind::Array) {
    for (auto& e : v.items()) {
      if (!isText(e)) return false;
      items.push_back(e.asString());
    }
  } else if (isText(v)) {
    // key=value form: three ids separated by commas.
    const std::string& s = v.asString();
    // Empty pieces are kept, so "a,b,c," gives four items and fails the count, while "a,,c" gives
    // three and fails on the empty one.
    size_t start = 0;
    for (;;) {
      size_t c = s.find(',', start);
      items.push_back(s.substr(start, c == std::string::npos ? std::string::npos : c - start));
      if (c == std::string::npos) break;
      start = c + 1;
    }
  } else {
    return false;
  }
  if (items.size() != 3) return false;
  for (size_t i = 0; i < 3; ++i) {
    if (!plainText(items[i])) return false;
    out[i] = items[i];
  }
  return true;
}

bool javaClassName(const std::string& s) {
  if (s.empty() || s.size() > 255 || s.front() == '.' || s.back() == '.') return false;
  // True at the start of each dot-separated part, where a digit or another dot is refused: "a.b1"
  // passes, "a.1b" and "a..b" don't. A closing dot would slip through the loop, hence the test
  // above.
  bool start = true;
  for (char c : s) {
    if (c == '.') {
      if (start) return false;
      start = true;
      continue;
    }
    if (!(std::isalnum((unsigned char)c) || c == '_' || c == '$') ||
        (start && std::isdigit((unsigned char)c)))
      return false;
    start = false;
  }
  return true;
}

// An empty result means the value is accepted; any other text says what was expected. The parsed
// values are thrown away, as apply() parses them again.
std::string check(const std::string& key, const Value& v) {
  Values scratch;
  bool b;
  int i;
  if (key == "storeHost")
    return isText(v) && isBareHostName(v.asString()) ? ""
                                                     : "expected a bare host name (like play.google.com)";
  if (key == "gamePackage")
    return isText(v) && plainText(v.asString()) ? "" : "expected a package id (a text without blanks)";
  if (key == "moreGames")
    return readList3(v, scratch.moreGames) ? ""
                                           : "expected a list of three package ids (texts without blanks)";
  if (key == "Locale_area") return readArea(v, i) ? "" : "expected EN, CN or APP";
  if (key == "hasMore" || key == "isApplication" || key == "hasInsert_Seconds")
    return readBool(v, b) ? "" : "expected true or false";
  if (key == "startAdtime") return readInt(v, i) && i >= 0 ? "" : "expected a whole number, 0 or more";
  if (key == "calssl") return isText(v) && javaClassName(v.asString()) ? "" : "expected a Java class name";
  return "unknown setting";
}

}  // namespace

Values& current() {
  static Values v;
  return v;
}

const engine::GameSettingKeys& keys() {
  // Each key here needs a branch in check(), or its values are refused as an unknown setting, and
  // a line in apply(), or it has no effect.
  static const engine::GameSettingKeys k{{"storeHost", "gamePackage", "moreGames", "Locale_area", "hasMore",
                                          "isApplication", "hasInsert_Seconds", "startAdtime", "calssl"},
                                         check};
  return k;
}

// Overwrites only the settings present in s, which lets a second call layer over the first. Text
// keys are read without a kind test, so the values must have passed check() before.
void apply(const engine::HostSettings& s, Values& out) {
  for (auto& [key, v] : s.game) {
    bool b = false;
    int i = 0;
    if (key == "storeHost") out.storeHost = v.asString();
    if (key == "gamePackage") out.gamePackage = v.asString();
    if (key == "moreGames") readList3(v, out.moreGames);
    if (key == "Locale_area" && readArea(v, i)) out.Locale_area = i;
    if (key == "hasMore" && readBool(v, b)) out.hasMore = b;
    if (key == "isApplication" && readBool(v, b)) out.isApplication = b;
    if (key == "hasInsert_Seconds" && readBool(v, b)) out.hasInsert_Seconds = b;
    if (key == "startAdtime" && readInt(v, i)) out.startAdtime = i;
    if (key == "calssl") out.calssl = v.asString();
  }
}

bool load(const engine::HostSettings& overrides, std::string& error) {
  std::string path = engine::Resources::assetRoot() + "/" + kFile;
  engine::HostSettings file;
  // An assets folder without the file (a test's fixtures) runs on the defaults.
  if (engine::Resources::assetExists(kFile) && !engine::HostSettings::load(path, file, error, &keys()))
    return false;
  // Starts from fresh defaults, so nothing lingers from an earlier load. With hasMore true in the
  // file and false in the overrides, the result is false. A refused file returns before this point
  // and leaves the current values as they were.
  Values v;
  apply(file, v);
  apply(overrides, v);
  current() = v;
  return true;
}

bool isBareHostName(const std::string& h) {
  return engine::net::validHostName(h);
}

std::string percentEncode(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += char(c);
    } else {
      // Each other byte becomes a percent sign and two hex digits: a slash, 0x2F, gives 2 and 15,
      // so "%2F". A multi-byte UTF-8 character is encoded byte by byte.
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string storeLink(const std::string& host, const std::string& packageId) {
  // Only the id is encoded; the host goes in as given and must already be a bare name.
  return "https://" + host + "/store/apps/details?id=" + percentEncode(packageId);
}

std::string storeLink(const std::string& packageId) {
  return storeLink(current().storeHost, packageId);
}

void applyTo(ADManager& ad) {
  const Values& v = current();
  // These tests ask whether a setting is present, not whether it is true, so a configured false or
  // 0 still replaces the manager's value. An absent setting leaves that value alone.
  if (v.Locale_area) ad.Locale_area = ADManager::gnhw(*v.Locale_area);
  if (v.hasMore) ad.hasMore = *v.hasMore;
  if (v.isApplication) ad.isApplication = *v.isApplication;
  if (v.hasInsert_Seconds) ad.hasInsert_Seconds = *v.hasInsert_Seconds;
  if (v.startAdtime) ad.startAdtime = *v.startAdtime;
  if (v.calssl) ad.calssl = *v.calssl;
}

}  // namespace hostsettings
