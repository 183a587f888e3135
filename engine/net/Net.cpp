#include "engine/net/Net.hpp"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/net/Downloader.hpp"

namespace engine::net {

namespace {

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
  for (char ch : url.substr(0, 200)) out += (unsigned char)ch < 0x20 || ch == 0x7f ? '?' : ch;
  return url.size() > 200 ? out + "..." : out;
}

bool isHostLabelChar(char c) {
  return std::isalnum((unsigned char)c) || c == '-';
}

bool validHostName(const std::string& h) {
  if (h.empty() || h.size() > 253) return false;
  size_t start = 0;
  for (;;) {
    size_t dot = h.find('.', start);
    std::string label = h.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
      if (!isHostLabelChar(c)) return false;
    if (dot == std::string::npos) return true;
    start = dot + 1;
  }
}

bool validPort(const std::string& p) {
  if (p.empty() || p.size() > 5) return false;
  for (char c : p)
    if (!std::isdigit((unsigned char)c)) return false;
  int v = std::atoi(p.c_str());
  return v >= 1 && v <= 65535;
}

class NetSystem : public System {
 public:
  void beforeUpdate() override { deliverDownloads(); }
};

}  // namespace

bool isWebUrl(const std::string& url) {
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
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  std::string host, port;
  if (authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string::npos || close == 1) return false;
    host = authority.substr(1, close - 1);
    for (char c : host)
      if (!std::isxdigit((unsigned char)c) && c != ':' && c != '.') return false;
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
  if (colon != std::string::npos && !validPort(authority.substr(colon + 1))) return false;
  return validHostName(host);
}

bool openUrl(const std::string& url) {
  if (!isWebUrl(url)) {
    log("openUrl: refused '" + shown(url) + "' (only http and https links with a host are opened)");
    return false;
  }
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
  Downloader::get().limits = limits;
}

DownloadLimits downloadLimits() {
  return Downloader::get().limits;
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
  if (World::hasCurrent()) World::current().quit();
}

void installNet(World& w) {
  if (!w.system<NetSystem>()) w.addSystem(std::make_unique<NetSystem>());
}

}  // namespace engine::net
