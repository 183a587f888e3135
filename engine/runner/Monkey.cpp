#include "engine/runner/Monkey.hpp"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine/core/World.hpp"
#include "engine/host/JavaBridge.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Ui.hpp"
#include "engine/ui/UiSystem.hpp"

// Present only in sanitizer builds: lets the report line follow a sanitizer's own report.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace engine {

Monkey::Monkey(unsigned seed, HostNames host) : rng_(seed), host_(std::move(host)) {}

Vec2 Monkey::anywhere() {
  return {float(chance(std::max(1, Screen::width()))), float(chance(std::max(1, Screen::height())))};
}

float Monkey::step(World& w, float dt) {
  ++frame_;
  // The background and back: what the front end does when the phone takes the app away.
  if (pausedUntil_ >= 0 && pausedUntil_ <= frame_) {
    pausedUntil_ = -1;
    w.applicationPause(false);
  } else if (pausedUntil_ < 0 && chance(1000) < 2) {
    pausedUntil_ = frame_ + 1 + chance(120);
    if (UiSystem* ui = w.system<UiSystem>()) ui->releaseAll();
    if (pointerDown_) {
      Input::pointerEvent(pointer_, 0);
      pointerDown_ = false;
    }
    w.applicationPause(true);
  }
  bool paused = pausedUntil_ >= 0;
  // Keys: pressed for a while, then let go.
  for (size_t i = 0; i < keys_.size();)
    if (keys_[i].until <= frame_) {
      Input::keyEvent(keys_[i].key, false);
      keys_.erase(keys_.begin() + std::ptrdiff_t(i));
    } else {
      ++i;
    }
  if (chance(100) < 4) {
    Key k = Key(chance(int(Key::Count)));
    if (k != Key::F11) {  // fullscreen is the window's business
      Input::keyEvent(k, true);
      keys_.push_back({k, frame_ + 1 + chance(chance(4) ? 20 : 120)});
    }
  }
  // The pointer: a tap (one frame), a hold, or a swipe that moves while down.
  if (pointerDown_) {
    if (pointerStep_.x != 0 || pointerStep_.y != 0) {
      pointer_ = {pointer_.x + pointerStep_.x, pointer_.y + pointerStep_.y};
      Input::pointerEvent(pointer_, -1);
      EventSystem::pointerMove(0, pointer_);
    }
    if (pointerUntil_ <= frame_) {
      Input::pointerEvent(pointer_, 0);
      EventSystem::pointer(0, pointer_, false);
      pointerDown_ = false;
    }
  } else if (!paused && chance(100) < 4) {
    pointer_ = anywhere();
    pointerDown_ = true;
    int kind = chance(3);
    pointerUntil_ = frame_ + (kind == 0 ? 1 : 5 + chance(90));
    pointerStep_ = kind == 2 ? Vec2{float(chance(41) - 20), float(chance(41) - 20)} : Vec2{};
    Input::pointerEvent(pointer_, 1);
    EventSystem::pointer(0, pointer_, true);
  }
  // The host: video outcomes at any moment, and texts no host would send.
  if (!host_.receiver.empty() && chance(1000) < (paused ? 100 : 3)) {
    const std::string methods[] = {host_.onVideoShow,
                                   host_.onVideoComplete,
                                   host_.onVideoClose,
                                   host_.onVideoFailed,
                                   "onLanguage",
                                   "noSuchMethod",
                                   ""};
    static const std::string texts[] = {
        "", "1", "2", "-1", "{\"logo\": \"http://[::1]/x\"}", "\x01", "ill\nformed", "\\", "9999999999"};
    std::string text = texts[size_t(chance(int(std::size(texts))))];
    if (chance(10) == 0) text.assign(size_t(chance(5000)), char(chance(256)));
    JavaBridge::sendMessage(host_.receiver, methods[size_t(chance(int(std::size(methods))))], text);
  }
  // Now and then another scene, as the menus and the level end move between them.
  if (chance(10000) < 5) {
    const auto& build = w.buildList();
    std::vector<int> named;
    for (size_t i = 0; i < build.size(); ++i)
      if (!build[i].name.empty()) named.push_back(int(i));
    if (!named.empty()) w.requestLoad(named[size_t(chance(int(named.size())))]);
  }
  // A stall between frames (the world caps what it steps).
  return chance(1000) < 2 ? 1.f + float(chance(8)) : dt;
}

long Monkey::residentKb() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, resident = 0;
  int n = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return n == 2 ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

namespace {

unsigned gSeed = 0;
const long long* gFrame = nullptr;

// Async-signal-safe: no stdio, no allocation.
void writeReport() {
  char line[96] = "monkey: seed ";
  size_t n = std::strlen(line);
  auto number = [&](unsigned long long v) {
    char digits[24];
    int k = 0;
    do digits[k++] = char('0' + v % 10), v /= 10;
    while (v);
    while (k) line[n++] = digits[--k];
  };
  number(gSeed);
  const char mid[] = " failed at frame ";
  std::memcpy(line + n, mid, sizeof mid - 1);
  n += sizeof mid - 1;
  number(gFrame ? static_cast<unsigned long long>(*gFrame) : 0);
  line[n++] = '\n';
  ssize_t ignored = ::write(2, line, n);
  (void)ignored;
}

void onFatal(int sig) {
  writeReport();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

}  // namespace

void reportMonkeyFailures(unsigned seed, const long long* frame) {
  gSeed = seed;
  gFrame = frame;
  ::signal(SIGABRT, onFatal);  // assertions
  if (__sanitizer_set_death_callback)
    __sanitizer_set_death_callback(writeReport);  // the sanitizer keeps its own crash handlers
  else
    for (int sig : {SIGSEGV, SIGFPE, SIGBUS, SIGILL}) ::signal(sig, onFatal);
}

}  // namespace engine
