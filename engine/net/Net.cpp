/*
 * Decides which links may leave the game, opens them through the system or merely records them
 * when headless, and passes image downloads on to the Downloader. isWebUrl() checks the form of a
 * link, and linkRefusal() builds on it with rules about the host and query; openUrl() and, unless
 * local hosts are allowed, the Downloader act on its answer. Link state and the Downloader are
 * process-wide, not per world. Once installNet() has added its system to a world, finished
 * downloads are delivered before that world's updates.
 */
#include "engine/net/Net.hpp"

#include <SDL.h>
#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/net/Downloader.hpp"

namespace engine::net {

namespace {

// headless stays empty until it is set or first asked for, which keeps "not decided yet" apart
// from "off".
struct LinkState {
  std::optional<bool> headless;
  std::vector<std::string> opened;
};
LinkState& links() {
  static LinkState s;
  return s;
}

// A link as it may appear in a log line: printable and short.
std::string shown(const std::string& url) {
  std::string out;
  // Control characters become '?', so a link with a line break cannot split or forge a log line.
  for (char ch : url.substr(0, 200)) out += (unsigned char)ch < 0x20 || ch == 0x7f ? '?' : ch;
  return url.size() > 200 ? out + "..." : out;
}

bool isHostLabelChar(char c) {
  return std::isalnum((unsigned char)c) || c == '-';
}

bool validPort(const std::string& p) {
  // At most five digits keeps atoi in range; 99999 gets that far and fails the range test below.
  // Port 0 is refused too.
  if (p.empty() || p.size() > 5) return false;
  for (char c : p)
    if (!std::isdigit((unsigned char)c)) return false;
  int v = std::atoi(p.c_str());
  return v >= 1 && v <= 65535;
}

bool allDigits(const std::string& s) {
  // The empty test is needed because all_of is true for an empty string.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit((unsigned char)c); });
}

// The host part of a well-formed link (brackets of an IPv6 address dropped), lower case.
std::string hostOf(const std::string& url) {
  // Needs a link that passed isWebUrl(): without "://" or with an empty authority the positions
  // below would be meaningless.
  size_t start = url.find("://") + 3;
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  // For [::1]:80 the closing bracket is at 4, so three characters from 1 give ::1. Otherwise
  // everything before the port's colon is taken.
  std::string host = authority.front() == '[' ? authority.substr(1, authority.find(']') - 1)
                                              : authority.substr(0, authority.find(':'));
  for (char& c : host) c = char(std::tolower((unsigned char)c));
  return host;
}

// Runs the download callbacks on the thread that updates the world, before its update.
class NetSystem : public System {
 public:
  void beforeUpdate() override { deliverDownloads(); }
};

}  // namespace

bool validHostName(const std::string& h) {
  if (h.empty() || h.size() > 253) return false;
  size_t start = 0;
  for (;;) {
    size_t dot = h.find('.', start);
    std::string label = h.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // An empty label means a leading, trailing or doubled dot, so "a..b" and "a." both fail. 63
    // bytes per label and 253 in all are the DNS limits.
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
      if (!isHostLabelChar(c)) return false;
    if (dot == std::string::npos) return true;
    start = dot + 1;
  }
}

bool isWebUrl(const std::string& url) {
  if (url.size() > kMaxUrlBytes) return false;
  // Backslashes are refused because some readers take them for slashes and would see a different
  // host than this parser does.
  for (char c : url)
    if ((unsigned char)c <= 0x20 || c == 0x7f || c == '\\') return false;
  size_t sep = url.find("://");
  if (sep == std::string::npos) return false;
  std::string scheme = url.substr(0, sep);
  for (char& c : scheme) c = char(std::tolower((unsigned char)c));
  if (scheme != "http" && scheme != "https") return false;
  size_t hostStart = sep + 3;
  size_t hostEnd = url.find_first_of("/?#", hostStart);
  std::string authority =
      url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
  // Text before an '@' is a user name, not the host, so a link could look as if it led somewhere
  // else.
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  std::string host, port;
  if (authority.front() == '[') {
    size_t close = authority.find(']');
    // A closing bracket at 1 means empty brackets.
    if (close == std::string::npos || close == 1) return false;
    host = authority.substr(1, close - 1);
    in6_addr a6{};
    if (host.size() >= INET6_ADDRSTRLEN || ::inet_pton(AF_INET6, host.c_str(), &a6) != 1) return false;
    // After the bracket only a port may follow. IPv6 colons are why this form is parsed apart from
    // the one below.
    std::string rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
      if (!validPort(port)) return false;
    }
    return true;
  }
  size_t colon = authority.find(':');
  host = authority.substr(0, colon);
  // A colon with nothing after it is refused, and so is a second colon, since "1:2" is not all
  // digits.
  if (colon != std::string::npos && !validPort(authority.substr(colon + 1))) return false;
  return validHostName(host);
}

// Returns why a link is refused, or an empty string when it is accepted. Callers test for empty,
// so each refusal needs a text.
std::string linkRefusal(const std::string& url) {
  if (url.size() > kMaxUrlBytes) return "longer than " + std::to_string(kMaxUrlBytes) + " bytes";
  if (!isWebUrl(url)) return "only http and https links with a host are opened";
  std::string host = hostOf(url);
  // A name of digits and dots (or an IPv6 address) is an address in disguise: 2130706433 and 0
  // both reach this machine. The game's links always name their host.
  bool numeric = host.find(':') != std::string::npos;
  if (!numeric) {
    numeric = true;
    size_t start = 0;
    for (;;) {
      size_t dot = host.find('.', start);
      std::string label = host.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      bool hex =
          label.size() > 2 && label[0] == '0' && label[1] == 'x' &&
          std::all_of(label.begin() + 2, label.end(), [](char c) { return std::isxdigit((unsigned char)c); });
      // One ordinary label clears the flag for good: "0x7f.1" stays numeric, "1.example" does not.
      // The hex test looks for a small x only, as hostOf() gives lower case.
      if (!allDigits(label) && !hex) numeric = false;
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
  }
  if (numeric) return "a numeric host; links name their host";
  // The tails passed in start with a dot, so "mylocal" is not taken for a name under "local"; the
  // bare names are compared separately.
  auto endsWith = [&](const std::string& tail) {
    return host.size() >= tail.size() && host.compare(host.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (host == "localhost" || endsWith(".localhost")) return "a loopback host";
  // A key twice in the query (?id=a&id=b) means different things to different readers: a store
  // link could show one app and install another.
  if (size_t q = url.find('?'); q != std::string::npos) {
    // The query ends at the fragment, so keys after '#' are not counted.
    std::string query = url.substr(
        q + 1, url.find('#', q) == std::string::npos ? std::string::npos : url.find('#', q) - q - 1);
    std::vector<std::string> keys;
    for (size_t start = 0; start <= query.size();) {
      size_t amp = query.find('&', start);
      std::string pair = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
      std::string key = pair.substr(0, pair.find('='));
      // Keys are compared without regard to case: "id=a&ID=b" counts as id twice. Empty keys, as
      // from "&&", may repeat.
      for (char& c : key) c = char(std::tolower((unsigned char)c));
      if (!key.empty() && std::find(keys.begin(), keys.end(), key) != keys.end())
        return "its query names '" + key.substr(0, 64) + "' twice";
      keys.push_back(key);
      if (amp == std::string::npos) break;
      start = amp + 1;
    }
  }
  if (host == "local" || endsWith(".local") || host == "internal" || endsWith(".internal"))
    return "a host of the local network";
  return {};
}

bool openUrl(const std::string& url) {
  if (std::string why = linkRefusal(url); !why.empty()) {
    log("openUrl: refused '" + shown(url) + "' (" + why + ")");
    return false;
  }
  // Recorded before the system is asked, so openedUrls() also holds links that then failed to
  // open, but no refused ones.
  links().opened.push_back(url);
  if (headless()) {
    log("openUrl: '" + shown(url) + "' (headless: recorded, not opened)");
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    log("openUrl: the system could not open '" + shown(url) + "' (" + SDL_GetError() + ")");
    return false;
  }
  return true;
}

void setHeadless(bool on) {
  links().headless = on;
}

bool headless() {
  auto& h = links().headless;
  if (!h) {
    const char* env = std::getenv("KF_HEADLESS");
    // Only the exact value 1 turns it on. The answer is kept, so later changes to the variable
    // have no effect, and an earlier setHeadless() means it is not read at all.
    h = env && std::string(env) == "1";
  }
  return *h;
}

const std::vector<std::string>& openedUrls() {
  return links().opened;
}

void clearOpenedUrls() {
  links().opened.clear();
}

void setDownloadLimits(const DownloadLimits& limits) {
  // Applies to downloads started from now on; queued jobs keep the limits they were given.
  Downloader::get().limits = limits;
}

DownloadLimits downloadLimits() {
  return Downloader::get().limits;
}

void setDownloadSource(DownloadSource source) {
  // An empty source switches back to the web, as start() tests whether one is set.
  Downloader::get().source = std::move(source);
}

void downloadImage(const std::string& url, ImageCallback done) {
  Downloader::get().start(url, std::move(done));
}

int deliverDownloads() {
  return Downloader::get().deliver();
}

int downloadsPending() {
  return Downloader::get().pending();
}

void quitApplication() {
  // Does nothing when there is no current world.
  if (World::hasCurrent()) World::current().quit();
}

void installNet(World& w) {
  // Repeated calls add the system once, so a world does not deliver twice per update.
  if (!w.system<NetSystem>()) w.addSystem(std::make_unique<NetSystem>());
}

}  // namespace engine::net
