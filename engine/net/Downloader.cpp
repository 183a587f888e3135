/*
 * Fetches pictures on one background thread and hands them back as sprites on the game thread.
 * start() files the callback under a new id, then either records a refusal, decodes bytes from a
 * test source at once, or queues a job for run(). The worker fetches and decodes one job at a time
 * and puts the outcome in done_, which deliver() empties to call the callbacks. The mutex guards
 * the two queues, while the callbacks and id counter stay off the worker. Nothing reaches a caller
 * until deliver() runs.
 */
#include "engine/net/Downloader.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.hpp"

namespace engine::net {

namespace {

const unsigned char kPngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
const unsigned char kJpegMagic[3] = {0xff, 0xd8, 0xff};

// Each byte is widened to 32 bits before its shift, since a plain byte would be promoted to int
// and a high bit could overflow it. Bytes 00 00 01 40 give 320.
uint32_t be32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// The size a JPEG says it has, from its first start-of-frame segment; false when none is found.
bool jpegSize(const std::vector<unsigned char>& b, uint32_t& w, uint32_t& h) {
  // Starts after the two-byte start marker. Each pass expects a marker at i, and the loop
  // condition keeps its two length bytes in range.
  size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xff) return false;
    unsigned char marker = b[i + 1];
    if (marker == 0xff) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length
      i += 2;
      continue;
    }
    size_t len = size_t(b[i + 2]) << 8 | b[i + 3];
    bool sof = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (sof) {
      // The frame header holds marker (2), length (2), precision (1), height (2) and width (2), so
      // height comes first and nine bytes must be present.
      if (i + 9 > b.size()) return false;
      h = uint32_t(b[i + 5]) << 8 | b[i + 6];
      w = uint32_t(b[i + 7]) << 8 | b[i + 8];
      return true;
    }
    if (marker == 0xda || len < 2) return false;  // image data before any frame header
    // The length counts its own two bytes but not the marker. A segment at 2 with length 16 puts
    // the next marker at 20. Lengths below 2 were refused above.
    i += 2 + len;
  }
  return false;
}

// What the curl callbacks share with fetch() for one transfer. The flags keep the real reason for
// an abort, which curl would report only as a general failure.
struct Transfer {
  std::vector<unsigned char> bytes;
  size_t cap = 0;
  bool tooLarge = false;
  bool allowLocal = false, localRefused = false;
  const std::atomic<bool>* stop = nullptr;
};

size_t onData(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t len = size * n;
  // Counts the bytes really received, so the cap holds even when the server announces no size or a
  // wrong one.
  if (t->bytes.size() + len > t->cap) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->bytes.insert(t->bytes.end(), data, data + len);
  return len;
}

// Loopback, private, link-local, unspecified and multicast addresses: what a download must never
// reach, whatever name or redirect led there.
bool isLocalAddress(const sockaddr* a) {
  if (a->sa_family == AF_INET) {
    uint32_t v = ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr);
    // Compares the leading bits in host byte order. For 0xAC100000 with 12 bits, 0xAC140101
    // matches because both shift down to 0xAC1, while 0xAC200000 gives 0xAC2. bits must be 1 to
    // 32, as shifting by 32 is undefined.
    auto in = [&](uint32_t net, int bits) { return (v >> (32 - bits)) == (net >> (32 - bits)); };
    return in(0x00000000, 8) || in(0x0A000000, 8) || in(0x7F000000, 8) || in(0xA9FE0000, 16) ||
           in(0xAC100000, 12) || in(0xC0A80000, 16) || in(0x64400000, 10) || in(0xE0000000, 3);
  }
  if (a->sa_family == AF_INET6) {
    const in6_addr& x = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr;
    // An IPv4 address wrapped in IPv6 matches none of the IPv6 tests below, so its last four bytes
    // are judged as IPv4.
    if (IN6_IS_ADDR_V4MAPPED(&x)) {
      sockaddr_in v4{};
      v4.sin_family = AF_INET;
      std::memcpy(&v4.sin_addr, x.s6_addr + 12, 4);
      return isLocalAddress(reinterpret_cast<const sockaddr*>(&v4));
    }
    return IN6_IS_ADDR_LOOPBACK(&x) || IN6_IS_ADDR_UNSPECIFIED(&x) || IN6_IS_ADDR_LINKLOCAL(&x) ||
           IN6_IS_ADDR_SITELOCAL(&x) || IN6_IS_ADDR_MULTICAST(&x) || (x.s6_addr[0] & 0xfe) == 0xfc;
  }
  return true;  // no other kind of socket is a web address
}

// curl calls this with the resolved address before connecting, also after a redirect, so the check
// sees the address about to be used and not just the name. One refused address fails the whole
// download, because fetch() looks at localRefused first.
curl_socket_t onOpenSocket(void* user, curlsocktype, curl_sockaddr* a) {
  auto* t = static_cast<Transfer*>(user);
  if (!t->allowLocal && isLocalAddress(&a->addr)) {
    t->localRefused = true;
    return CURL_SOCKET_BAD;
  }
  return ::socket(a->family, a->socktype, a->protocol);
}

// A nonzero return makes curl abort, which lets the destructor join the worker without waiting for
// the download to end. stop must be set before the transfer starts.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

}  // namespace

Downloader& Downloader::get() {
  static Downloader d;
  return d;
}

Downloader::~Downloader() {
  {
    // Setting the flag under the lock keeps the worker from missing the wake-up between testing
    // its condition and going to sleep. The lock must be released before join(), since the worker
    // needs it to finish. Jobs still queued are dropped.
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  cv_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void Downloader::start(const std::string& url, ImageCallback done) {
  uint64_t id = nextId_++;
  // Registered before any outcome can exist. Each path below leads to a result with this id, so
  // done is not called from inside start(), even for a refusal.
  callbacks_[id] = std::move(done);
  std::string refusal = !isWebUrl(url)           ? "only http and https links with a host are downloaded"
                        : limits.allowLocalHosts ? std::string()
                                                 : linkRefusal(url);
  if (!refusal.empty()) {
    std::lock_guard<std::mutex> lock(m_);
    done_.push_back({id, url, {0, 0, {}, "refused: " + refusal}});
    return;
  }
  // With a source set, reading and decoding happen right here on the calling thread, but the
  // result still waits for deliver() as a web download would.
  if (source) {
    static const bool decoders = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)decoders;
    std::vector<unsigned char> bytes;
    std::string error;
    Result r;
    if (!source(url, bytes, error))
      r.error = error.empty() ? "not found" : error;
    else if (bytes.size() > limits.maxBytes)
      r.error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
    else
      r = decode(bytes, limits);
    std::lock_guard<std::mutex> lock(m_);
    done_.push_back({id, url, std::move(r)});
    return;
  }
  if (!worker_.joinable()) {
    // Global set-up belongs on this thread: neither library's initialisation is thread-safe.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    worker_ = std::thread([this] { run(); });
  }
  {
    std::lock_guard<std::mutex> lock(m_);
    // The job carries its own copy of the limits, so later changes don't affect queued downloads
    // and the worker never reads the shared field.
    jobs_.push_back({id, url, limits});
  }
  cv_.notify_one();
}

void Downloader::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(m_);
      cv_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs without the lock, so start() and deliver() are not held up by a slow download.
    Result r = fetch(job.url, job.lim);
    std::lock_guard<std::mutex> lock(m_);
    done_.push_back({job.id, job.url, std::move(r)});
  }
}

Downloader::Result Downloader::fetch(const std::string& url, const DownloadLimits& lim) {
  Result r;
  CURL* c = curl_easy_init();
  // The comma form used for errors here and below sets the message, then returns r.
  if (!c) return r.error = "the web client could not start", r;
  Transfer t;
  t.cap = lim.maxBytes;
  t.stop = &stop_;
  t.allowLocal = lim.allowLocalHosts;
  char err[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects have their own protocol list; without it a server could send the transfer on to
  // another scheme.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, long(lim.maxRedirects));
  curl_easy_setopt(c, CURLOPT_TIMEOUT, lim.timeoutSeconds);
  // Connecting gets at most 10 seconds of the total: a limit of 30 gives 10, a limit of 5 gives 5.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, std::min(lim.timeoutSeconds, 10L));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from a worker thread
  // Makes HTTP statuses of 400 and above fail, so an error page is not passed to the decoder.
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(lim.maxBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  // curl calls the progress function only when this is switched off, and stopping depends on that
  // call.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, err);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "kindlefrost/1");
  curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, onOpenSocket);
  curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &t);
  CURLcode rc = curl_easy_perform(c);
  curl_easy_cleanup(c);
  // Our own reasons come before curl's code, which would show a refused socket or a stopped write
  // as a plain connection or write error.
  if (t.localRefused) return r.error = "refused: the host is an address of this machine or its network", r;
  if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
    return r.error = "larger than " + std::to_string(lim.maxBytes) + " bytes", r;
  if (rc != CURLE_OK) return r.error = *err ? std::string(err) : std::string(curl_easy_strerror(rc)), r;
  return decode(t.bytes, lim);
}

Downloader::Result Downloader::decode(const std::vector<unsigned char>& b, const DownloadLimits& lim) {
  Result r;
  // 24 bytes cover the signature (8), the first chunk's length and type (8), and the width and
  // height read below at 16 and 20.
  bool png = b.size() >= 24 && std::memcmp(b.data(), kPngMagic, 8) == 0;
  bool jpeg = !png && b.size() >= 4 && std::memcmp(b.data(), kJpegMagic, 3) == 0;
  if (!png && !jpeg) return r.error = "not a PNG or JPEG image", r;
  // Refuse oversized pictures before decoding them: the stated size is what the decoder allocates.
  uint32_t w = 0, h = 0;
  if (png) {
    w = be32(&b[16]);
    h = be32(&b[20]);
  } else if (!jpegSize(b, w, h)) {
    return r.error = "a JPEG without a frame header", r;
  }
  // The product is taken in 64 bits, because 65536 x 65536 would wrap to 0 in 32 and pass.
  if (w == 0 || h == 0 || w > uint32_t(lim.maxWidth) || h > uint32_t(lim.maxHeight) ||
      uint64_t(w) * h > uint64_t(lim.maxPixels))
    return r.error = "image of " + std::to_string(w) + "x" + std::to_string(h) +
                     " pixels is over the limit of " + std::to_string(lim.maxWidth) + "x" +
                     std::to_string(lim.maxHeight) + " and " + std::to_string(lim.maxPixels) + " pixels",
           r;
  // The stream reads b in place, so b must outlive the load. The loaders leave the stream open,
  // hence the separate close.
  SDL_RWops* rw = SDL_RWFromConstMem(b.data(), int(b.size()));
  SDL_Surface* s = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  SDL_RWclose(rw);
  if (!s) return r.error = std::string("the image could not be decoded (") + IMG_GetError() + ")", r;
  // RGBA32 means the bytes lie in the order R, G, B, A on either endianness.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return r.error = "the image could not be converted", r;
  // Checks the size the decoder actually produced, as the earlier test relied on the header alone.
  if (rgba->w > lim.maxWidth || rgba->h > lim.maxHeight || long(rgba->w) * rgba->h > lim.maxPixels) {
    SDL_FreeSurface(rgba);
    return r.error = "image over the size limit", r;
  }
  r.width = rgba->w;
  r.height = rgba->h;
  r.rgba.resize(size_t(r.width) * size_t(r.height) * 4);
  // Copied row by row because a surface row may be padded: pitch can exceed width * 4, while the
  // result is tightly packed.
  for (int y = 0; y < r.height; ++y)
    std::memcpy(&r.rgba[size_t(y) * size_t(r.width) * 4],
                static_cast<unsigned char*>(rgba->pixels) + y * rgba->pitch, size_t(r.width) * 4);
  SDL_FreeSurface(rgba);
  return r;
}

int Downloader::deliver() {
  std::vector<Done> ready;
  {
    std::lock_guard<std::mutex> lock(m_);
    // Taking the whole list at once lets callbacks run without the lock. A callback may call
    // start(), and an outcome that adds waits for the next deliver().
    ready.swap(done_);
  }
  int n = 0;
  for (auto& d : ready) {
    auto it = callbacks_.find(d.id);
    if (it == callbacks_.end()) continue;
    // Moved out and erased before the call, so pending() no longer counts it and the callback can
    // change the map freely.
    ImageCallback cb = std::move(it->second);
    callbacks_.erase(it);
    Sprite sprite;
    std::string error = d.result.error;
    if (error.empty()) {
      // The sprite is named after the last path part without query or fragment: a/pic.png?v=2
      // becomes pic.png.
      std::string name = d.url.substr(d.url.find_last_of('/') + 1);
      name = name.substr(0, name.find_first_of("?#"));
      sprite = Resources::spriteFromPixels(name, d.result.width, d.result.height, std::move(d.result.rgba));
      if (!sprite) error = "the picture could not be made into a sprite";
    }
    if (!error.empty()) log("downloadImage '" + d.url.substr(0, 200) + "': " + error);
    // An empty callback is allowed; its download still counts as delivered.
    if (cb) cb(sprite, error);
    ++n;
  }
  return n;
}

}  // namespace engine::net
