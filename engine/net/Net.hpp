// Links, image downloads and quitting: the engine's doors to the web and to the system.
//
// Only web links leave the game: a link must be http or https (any case) with a well-formed host,
// everything else (file:, javascript:, store schemes, malformed text) is refused and logged.
// Downloads run on a worker thread; their results come back on the game thread, in the frame after
// they finish, through the net system (or deliverDownloads()). Game thread only, unless noted.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.hpp"

namespace engine {
class World;
}

namespace engine::net {

// Links longer than this are refused everywhere.
constexpr size_t kMaxUrlBytes = 2048;

// True for an http or https link with a host name (or IPv4/bracketed IPv6 address), an optional
// port and an optional path; no spaces, control characters or user names; at most kMaxUrlBytes.
bool isWebUrl(const std::string& url);
// A bare host name: dot-separated labels (at most 63 bytes each, 253 in all) of letters, digits and
// inner hyphens; nothing else.
bool validHostName(const std::string& host);

// Why the game would not open or download `url` ("" = it would): not a well-formed web link, a
// host that is a number or address (2130706433, 0, [::1]), a loopback (localhost) or local-network
// name, or a query that names a key twice (?id=a&id=b). Downloads also refuse, at connect time,
// any address that is loopback, private or link-local, whatever name led there.
std::string linkRefusal(const std::string& url);

// Opens a web link in the system's browser or store app; false (logged) when refused or when the
// system could not open it. In headless runs the link is only recorded (see openedUrls).
bool openUrl(const std::string& url);
// Headless: record links instead of opening them. On when the environment has KF_HEADLESS=1.
void setHeadless(bool on);
bool headless();
// Links accepted by openUrl, in order (headless or not).
const std::vector<std::string>& openedUrls();
void clearOpenedUrls();

struct DownloadLimits {
  size_t maxBytes = 8u << 20;  // bytes received, counted as they arrive
  long timeoutSeconds = 15;    // whole transfer, redirects included
  int maxRedirects = 3;
  // Pixels: the game draws pictures at most screen-sized, and decoding takes about three copies of
  // width x height x 4 bytes, so the budget bounds memory (2 M pixels: about 24 MB at the peak).
  int maxWidth = 2048, maxHeight = 2048;
  long maxPixels = 1L << 21;
  // Tests that serve pictures from this machine; never set from outside input.
  bool allowLocalHosts = false;
};
void setDownloadLimits(const DownloadLimits& limits);
DownloadLimits downloadLimits();

// Called on the game thread with the image (pixels in memory, pivot at the centre) or with nullptr
// and a one-line reason. The caller keeps the callback's captures valid (capture Ref<>, not raw
// pointers to objects that a scene load may free).
using ImageCallback = std::function<void(Sprite sprite, const std::string& error)>;
// Fetches a PNG or JPEG image (other formats are refused by their first bytes). A refused link
// also answers through the callback, on the next delivery.
void downloadImage(const std::string& url, ImageCallback done);
// Test seam: while set, downloads read their bytes from `source` (url in, bytes or an error out)
// instead of the web, on the game thread, and are then checked exactly as fetched ones (links,
// byte cap, image types, dimension cap); results still arrive through deliverDownloads().
// Pass an empty function to go back to the web.
using DownloadSource =
    std::function<bool(const std::string& url, std::vector<unsigned char>& bytes, std::string& error)>;
void setDownloadSource(DownloadSource source);
// Runs the callbacks of finished downloads; returns how many ran. The net system calls it each frame.
int deliverDownloads();
// Downloads started and not yet delivered.
int downloadsPending();

// Quits the game as the system's back button would (flushes the preference store).
void quitApplication();

// Installs the net system into a world: it delivers finished downloads at the start of each frame's
// update (the runner does this for every world it makes).
void installNet(World& w);

}  // namespace engine::net
