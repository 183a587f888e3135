#include "engine/net/Net.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// An 8x4 picture: left half red, right half blue.
const char kPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x08\x00\x00\x00\x04"
    "\x08\x06\x00\x00\x00\xb3\xcd\x7e\xf0\x00\x00\x00\x1a\x49\x44\x41\x54\x08\x99\x63\xfc\xcf\xc0\xf0"
    "\x9f\x01\x09\x30\xa2\x72\x19\x98\x18\x08\x00\xca\x15\x00\x00\x75\xa2\x03\x06\x47\x21\x2f\xd6\x00"
    "\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
// A picture of the same size in JPEG. The download test holds it to the same size and colour
// checks as the PNG.
const char kJpeg[] =
    "\xff\xd8\xff\xe0\x00\x10\x4a\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xdb\x00\x43"
    "\x00\x03\x02\x02\x03\x02\x02\x03\x03\x03\x03\x04\x03\x03\x04\x05\x08\x05\x05\x04\x04\x05\x0a\x07"
    "\x07\x06\x08\x0c\x0a\x0c\x0c\x0b\x0a\x0b\x0b\x0d\x0e\x12\x10\x0d\x0e\x11\x0e\x0b\x0b\x10\x16\x10"
    "\x11\x13\x14\x15\x15\x15\x0c\x0f\x17\x18\x16\x14\x18\x12\x14\x15\x14\xff\xdb\x00\x43\x01\x03\x04"
    "\x04\x05\x04\x05\x09\x05\x05\x09\x14\x0d\x0b\x0d\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14"
    "\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14"
    "\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\x14\xff\xc0\x00\x11\x08\x00\x04\x00\x08\x03"
    "\x01\x22\x00\x02\x11\x01\x03\x11\x01\xff\xc4\x00\x1f\x00\x00\x01\x05\x01\x01\x01\x01\x01\x01\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\xff\xc4\x00\xb5\x10\x00"
    "\x02\x01\x03\x03\x02\x04\x03\x05\x05\x04\x04\x00\x00\x01\x7d\x01\x02\x03\x00\x04\x11\x05\x12\x21"
    "\x31\x41\x06\x13\x51\x61\x07\x22\x71\x14\x32\x81\x91\xa1\x08\x23\x42\xb1\xc1\x15\x52\xd1\xf0\x24"
    "\x33\x62\x72\x82\x09\x0a\x16\x17\x18\x19\x1a\x25\x26\x27\x28\x29\x2a\x34\x35\x36\x37\x38\x39\x3a"
    "\x43\x44\x45\x46\x47\x48\x49\x4a\x53\x54\x55\x56\x57\x58\x59\x5a\x63\x64\x65\x66\x67\x68\x69\x6a"
    "\x73\x74\x75\x76\x77\x78\x79\x7a\x83\x84\x85\x86\x87\x88\x89\x8a\x92\x93\x94\x95\x96\x97\x98\x99"
    "\x9a\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xb2\xb3\xb4\xb5\xb6\xb7\xb8\xb9\xba\xc2\xc3\xc4\xc5\xc6"
    "\xc7\xc8\xc9\xca\xd2\xd3\xd4\xd5\xd6\xd7\xd8\xd9\xda\xe1\xe2\xe3\xe4\xe5\xe6\xe7\xe8\xe9\xea\xf1"
    "\xf2\xf3\xf4\xf5\xf6\xf7\xf8\xf9\xfa\xff\xc4\x00\x1f\x01\x00\x03\x01\x01\x01\x01\x01\x01\x01\x01"
    "\x01\x00\x00\x00\x00\x00\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\xff\xc4\x00\xb5\x11\x00"
    "\x02\x01\x02\x04\x04\x03\x04\x07\x05\x04\x04\x00\x01\x02\x77\x00\x01\x02\x03\x11\x04\x05\x21\x31"
    "\x06\x12\x41\x51\x07\x61\x71\x13\x22\x32\x81\x08\x14\x42\x91\xa1\xb1\xc1\x09\x23\x33\x52\xf0\x15"
    "\x62\x72\xd1\x0a\x16\x24\x34\xe1\x25\xf1\x17\x18\x19\x1a\x26\x27\x28\x29\x2a\x35\x36\x37\x38\x39"
    "\x3a\x43\x44\x45\x46\x47\x48\x49\x4a\x53\x54\x55\x56\x57\x58\x59\x5a\x63\x64\x65\x66\x67\x68\x69"
    "\x6a\x73\x74\x75\x76\x77\x78\x79\x7a\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x92\x93\x94\x95\x96\x97"
    "\x98\x99\x9a\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xb2\xb3\xb4\xb5\xb6\xb7\xb8\xb9\xba\xc2\xc3\xc4"
    "\xc5\xc6\xc7\xc8\xc9\xca\xd2\xd3\xd4\xd5\xd6\xd7\xd8\xd9\xda\xe2\xe3\xe4\xe5\xe6\xe7\xe8\xe9\xea"
    "\xf2\xf3\xf4\xf5\xf6\xf7\xf8\xf9\xfa\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00\xf8"
    "\xdb\xe2\xaf\xfc\xc2\xff\x00\xed\xaf\xfe\xc9\x45\x14\x57\xf7\x0f\x82\x5f\xf2\x40\x65\xdf\xf7\x17"
    "\xff\x00\x4f\xd4\x3e\xaf\xc5\xff\x00\xf9\x2d\xf1\xff\x00\xf7\x0f\xff\x00\x4c\xd3\x3f\xff\xd9";

// Pass sizeof of the array as n: it counts the literal's closing zero, which n - 1 drops. The
// explicit length matters because the pictures contain zero bytes, where a plain conversion from
// const char* would stop.
std::string bytes(const char* p, size_t n) {
  return std::string(p, n - 1);
}

// A one-connection-at-a-time HTTP server on 127.0.0.1 that answers each path from a table.
class TinyServer {
 public:
  using Handler = std::function<std::string(const std::string& path)>;
  // The port stays 0 in the zeroed address, so the system picks a free one and getsockname reads
  // it back; parallel test runs do not collide. The thread starts last, when the socket is already
  // listening, so a client that connects before loop() first polls waits in the backlog.
  explicit TinyServer(Handler h) : handler_(std::move(h)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 8);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { loop(); });
  }
  // The order matters: the flag lets loop() end, join waits for it, and the socket is closed once
  // no thread polls it. An idle server stops within about one 20 ms poll.
  ~TinyServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }
  // The path must bring its own leading slash, as it is put straight after the port.
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Content-Length comes from body.size(), so bodies with zero bytes inside are announced at full
  // length.
  static std::string ok(const std::string& body, const char* type = "image/png") {
    return std::string("HTTP/1.1 200 OK\r\nContent-Type: ") + type +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  }
  // The target goes into Location unchanged, so a test can send a relative path such as "/ok.png"
  // or another scheme altogether.
  static std::string redirect(const std::string& to) {
    return "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  }

 private:
  void loop() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The short timeout brings the loop back to look at stop_; a blocking accept would leave the
      // destructor waiting in join.
      if (poll(&p, 1, 20) <= 0) continue;
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      std::string req;
      char buf[1024];
      // A request head ends with an empty line and may arrive in several pieces, so the search
      // covers everything gathered so far.
      while (req.find("\r\n\r\n") == std::string::npos) {
        pollfd q{c, POLLIN, 0};
        // A client that stays silent for a second is given up, so it cannot hold the server for
        // good.
        if (poll(&q, 1, 1000) <= 0) break;
        ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        req.append(buf, size_t(n));
      }
      size_t sp = req.find(' ');
      // Takes the text between the first two spaces. For "GET /ok.png HTTP/1.1" sp is 3 and the
      // next space is at 11, so 7 characters from index 4 give "/ok.png". A request without a
      // space gives an empty path.
      std::string path = sp == std::string::npos ? "" : req.substr(sp + 1, req.find(' ', sp + 1) - sp - 1);
      std::string resp = handler_(path);
      for (size_t off = 0; off < resp.size();) {
        // send may take only part of the data, hence the offset. Without MSG_NOSIGNAL, writing to
        // a connection the client has closed would raise SIGPIPE and end the test process.
        ssize_t n = send(c, resp.data() + off, resp.size() - off, MSG_NOSIGNAL);
        if (n <= 0) break;  // the client gave up (byte cap): fine
        off += size_t(n);
      }
      // Closing also marks the end of the body for an answer sent without Content-Length.
      close(c);
    }
  }
  Handler handler_;
  int fd_ = -1;
  int port_ = 0;
  // Written by the destructing thread and read by the server thread, so it has to be atomic.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class NetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    logId = addLogReceiver([this](std::string_view l) { logs.emplace_back(l); });
    keep = net::downloadLimits();
    // The test server runs on this machine, which real downloads never reach.
    net::setDownloadLimits({.maxBytes = 64 << 10, .timeoutSeconds = 5, .allowLocalHosts = true});
    net::setHeadless(true);
    net::clearOpenedUrls();
  }
  void TearDown() override {
    net::setDownloadLimits(keep);
    removeLogReceiver(logId);
  }
  struct Outcome {
    bool done = false;
    Sprite sprite;
    std::string error;
  };
  // Starts a download and delivers until it answers (or five seconds pass).
  Outcome fetch(const std::string& url) {
    auto out = std::make_shared<Outcome>();
    net::downloadImage(url, [out](Sprite s, const std::string& e) {
      out->done = true;
      out->sprite = s;
      out->error = e;
    });
    for (int i = 0; i < 1000 && !out->done; ++i) {
      net::deliverDownloads();
      if (!out->done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return *out;
  }
  net::DownloadLimits keep;
  std::vector<std::string> logs;
  int logId = 0;
};

TEST_F(NetTest, OnlyWellFormedWebLinksCount) {
  const std::pair<const char*, bool> cases[] = {
      {"http://example.com", true},
      {"HTTPS://Example.com/store/apps/details?id=com.a.b", true},
      {"hTTp://127.0.0.1:8080/x.png", true},
      {"https://[::1]:443/", true},
      {"https://a-b.example.org#top", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/a.png", false},
      {"market://details?id=com.a.b", false},
      {"http:/x", false},
      {"http://", false},
      {"http:///path", false},
      {"http:// example.com", false},
      {"http://exa mple.com", false},
      {"http://user@example.com/", false},
      {"http://example..com/", false},
      {"http://-example.com/", false},
      {"http://example.com:0/", false},
      {"http://example.com:99999/", false},
      {"http://example.com/\n", false},
      {"http:\\\\example.com", false},
      {"https://[:::::]/", false},
      {"https://[1::2::3]/", false},
  };
  for (auto [url, ok] : cases) EXPECT_EQ(net::isWebUrl(url), ok) << url;
}

TEST_F(NetTest, OpenUrlRecordsWebLinksHeadlessAndRefusesTheRest) {
  EXPECT_TRUE(net::openUrl("https://example.com/store/apps/details?id=com.a.b"));
  EXPECT_FALSE(net::openUrl("javascript:alert(1)"));
  EXPECT_FALSE(net::openUrl("file:///etc/passwd"));
  EXPECT_EQ(net::openedUrls(),
            (std::vector<std::string>{"https://example.com/store/apps/details?id=com.a.b"}));
  ASSERT_EQ(logs.size(), 3u) << "one line per link, opened or refused";
  EXPECT_NE(logs[0].find("(headless: recorded, not opened)"), std::string::npos) << logs[0];
  EXPECT_NE(logs[1].find("refused 'javascript:alert(1)'"), std::string::npos) << logs[1];
}

// Every door a link goes through (opening it, downloading from it) with what an ad text or a
// catalogue could hand the game: only well-formed http(s) links to a named, public host pass,
// and each refusal is logged once.
TEST_F(NetTest, HostileLinksAreRefusedWherEverTheGameOpensThem) {
  net::setDownloadLimits({.maxBytes = 64 << 10, .timeoutSeconds = 5});  // as the game runs
  const std::string longPath = "https://example.com/" + std::string(3000, 'a');
  const std::pair<std::string, bool> cases[] = {
      {"https://play.example.com/store/apps/details?id=com.a.b", true},
      {"http://cdn.example.org/icons/a.png", true},
      {"HTTPS://Example.COM/x.jpg", true},
      {"https://example.com/" + std::string(1900, 'a'), true},
      {"https://example.com/details?id=com.a.b&hl=en", true},
      {"https://example.com/details?id=com.a.b&id=com.evil", false},
      {"https://example.com/details?ID=com.a.b&x=1&id=com.evil#top", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"market://details?id=com.a.b", false},
      {"ftp://example.com/a.png", false},
      {"//example.com/a.png", false},
      {"https://user:pass@example.com/", false},
      {"https://example.com@evil.com/", false},
      {"https://exa mple.com/", false},
      {"https://example.com/a b.png", false},
      {"https://example.com/\r\nHost: evil", false},
      {std::string("https://example.com/\0.png", 25), false},
      {"https://example.com/\x7f", false},
      {"https://example.com\\@evil.com/", false},
      {longPath, false},
      {"http://2130706433/", false},
      {"http://0/", false},
      {"http://0x7f.1/", false},
      {"http://127.0.0.1/", false},
      {"http://127.1/", false},
      {"http://10.0.0.5/a.png", false},
      {"http://192.168.1.1/", false},
      {"http://169.254.169.254/latest/meta-data/", false},
      {"http://[::1]/", false},
      {"http://[fe80::1]/", false},
      {"http://[::ffff:127.0.0.1]/", false},
      {"https://[:::::]/", false},
      {"http://localhost:22/", false},
      {"http://LOCALHOST/", false},
      {"http://api.localhost/", false},
      {"http://printer.local/", false},
      {"http://example..com/", false},
      {"http://-example.com/", false},
      {"http://example.com:0/", false},
      {"http://example.com:65536/", false},
      {"https://xn--80ak6aa92e.com/", true},  // a look-alike is still a public name: the store vets it
  };
  for (const auto& [url, ok] : cases) {
    SCOPED_TRACE(url.substr(0, 80));
    logs.clear();
    net::clearOpenedUrls();
    EXPECT_EQ(net::openUrl(url), ok);
    EXPECT_EQ(net::openedUrls().size(), ok ? 1u : 0u);
    const auto refusals = std::count_if(logs.begin(), logs.end(), [](const std::string& l) {
      return l.find("refused") != std::string::npos;
    });
    EXPECT_EQ(refusals, ok ? 0 : 1);
    if (!ok) {
      EXPECT_LT(logs[0].size(), 400u) << "the link is cut in the log";
    }
    if (ok) continue;
    logs.clear();
    Outcome o = fetch(url);
    ASSERT_TRUE(o.done);
    EXPECT_FALSE(o.sprite);
    EXPECT_EQ(o.error.rfind("refused", 0), 0u) << o.error;
    EXPECT_EQ(logs.size(), 1u);
  }
  net::setDownloadLimits(keep);
}

TEST_F(NetTest, QuitApplicationQuitsTheCurrentWorld) {
  World w;
  net::quitApplication();
  EXPECT_TRUE(w.quitRequested());
}

TEST_F(NetTest, DownloadsDecodeGoodPicturesAndRefuseTheRest) {
  std::string hugePng = bytes(kPng, sizeof kPng);
  hugePng[16] = 0, hugePng[17] = 0, hugePng[18] = 0x13, hugePng[19] = 0x88;  // says 5000 wide
  // 2000 x 2000: inside each side's cap, but four million pixels would cost ~50 MB to decode.
  std::string wideAndTall = bytes(kPng, sizeof kPng);
  wideAndTall[18] = 0x07, wideAndTall[19] = char(0xD0), wideAndTall[22] = 0x07, wideAndTall[23] = char(0xD0);
  TinyServer server([&](const std::string& path) -> std::string {
    if (path == "/ok.png") return TinyServer::ok(bytes(kPng, sizeof kPng));
    if (path == "/ok.jpg") return TinyServer::ok(bytes(kJpeg, sizeof kJpeg), "image/jpeg");
    if (path == "/hop1") return TinyServer::redirect("/ok.png");
    if (path == "/loop") return TinyServer::redirect("/loop");
    if (path == "/tofile") return TinyServer::redirect("file:///etc/hostname");
    if (path == "/fake.png") return TinyServer::ok("GIF89a\x08\x00\x04\x00 pretending to be a png");
    if (path == "/huge.png") return TinyServer::ok(hugePng);
    if (path == "/area.png") return TinyServer::ok(wideAndTall);
    if (path == "/big.png")  // no length given: only the running count can stop it
      return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + bytes(kPng, sizeof kPng) +
             std::string(200 << 10, 'x');
    return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  });
  struct Case {
    std::string url;
    const char* error;  // "" = a sprite is expected
  };
  const Case cases[] = {
      {server.url("/ok.png"), ""},
      {server.url("/ok.jpg"), ""},
      {server.url("/hop1"), ""},
      {server.url("/loop"), "redirect"},
      {server.url("/tofile"), "file"},
      {server.url("/fake.png"), "not a PNG or JPEG"},
      {server.url("/huge.png"), "5000x4"},
      {server.url("/big.png"), "larger than 65536 bytes"},
      {server.url("/gone.png"), "404"},
      {"ftp://127.0.0.1/x.png", "refused"},
      {server.url("/area.png"), "2000x2000 pixels is over the limit"},
      {"file:///etc/passwd", "refused"},
  };
  for (const Case& c : cases) {
    Outcome o = fetch(c.url);
    ASSERT_TRUE(o.done) << c.url << " never answered";
    if (!*c.error) {
      ASSERT_TRUE(o.sprite) << c.url << ": " << o.error;
      EXPECT_EQ(o.sprite->width, 8);
      EXPECT_EQ(o.sprite->height, 4);
      ASSERT_TRUE(o.sprite->pixels);
      const auto& px = *o.sprite->pixels;
      ASSERT_EQ(px.size(), 8u * 4 * 4);
      EXPECT_GT(px[0], 200) << "top-left is red";
      EXPECT_GT(px[7 * 4 + 2], 200) << "top-right is blue";
    } else {
      EXPECT_FALSE(o.sprite) << c.url;
      EXPECT_NE(o.error.find(c.error), std::string::npos) << c.url << ": " << o.error;
    }
  }
  EXPECT_EQ(net::downloadsPending(), 0);
}

TEST_F(NetTest, ResultArrivesOnTheGameThreadThroughTheNetSystem) {
  TinyServer server([](const std::string&) { return TinyServer::ok(bytes(kPng, sizeof kPng)); });
  World w;
  // Nothing here calls deliverDownloads, so the answer can only come through w.frame().
  net::installNet(w);
  std::thread::id game = std::this_thread::get_id(), seen;
  // -1 means no answer yet, which is also what keeps the loop below going, for 500 rounds at most.
  long long frame = -1;
  net::downloadImage(server.url("/a.png"), [&](Sprite s, const std::string&) {
    seen = std::this_thread::get_id();
    frame = w.frameCount();
    EXPECT_TRUE(s);
  });
  for (int i = 0; i < 500 && frame < 0; ++i) {
    w.frame(0.01f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_GT(frame, 0);
  EXPECT_EQ(seen, game);
}

}  // namespace
