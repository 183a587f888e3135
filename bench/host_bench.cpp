// A self-rendered native ad from its content text to the first frame that draws it: the content is
// read, the two pictures (a 256 x 256 PNG logo, a 1024 x 512 PNG picture) come from memory through
// the download's test seam, are checked and decoded, made into sprites and drawn in one software-
// rendered 1280 x 720 frame. Compared in the same run with decoding the two PNGs alone, the least
// any way of showing them has to do; the ratio of the two is the overhead of everything else.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "app/GameRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/front/FrontEnd.hpp"
#include "engine/host/JavaBridge.hpp"
#include "engine/net/Net.hpp"
#include "engine/ui/Ui.hpp"
#include "host/ADManager.hpp"
#include "host/Native_Selfad.hpp"

using namespace engine;

namespace {

// A picture with some detail (smooth gradients and a fine pattern), so it compresses as artwork
// does rather than as a flat colour.
std::vector<unsigned char> png(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<unsigned char*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = px + y * s->pitch + x * 4;
      p[0] = (unsigned char)(x * 255 / w);
      p[1] = (unsigned char)(y * 255 / h);
      p[2] = (unsigned char)(((x ^ y) & 15) * 8 + ((x * 7 + y * 3) % 64));
      p[3] = 255;
    }
  std::vector<unsigned char> buf(size_t(w) * size_t(h) * 5 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
  IMG_SavePNG_RW(s, rw, 0);
  buf.resize(size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return buf;
}

const std::vector<unsigned char>& logoPng() {
  static auto b = png(256, 256);
  return b;
}
const std::vector<unsigned char>& picturePng() {
  static auto b = png(1024, 512);
  return b;
}

constexpr const char* kLogo = "https://cdn.example.com/logo.png";
constexpr const char* kPicture = "https://cdn.example.com/picture.png";
constexpr const char* kContent =
    "clickBnText,Play now;logo,https://cdn.example.com/logo.png;img,https://cdn.example.com/picture.png;";

struct AdsOn : HostBackend {
  bool callStatic(const HostCall&) override { return true; }
  bool callActivityInt(const std::string&, int& r) override { return r = 1, true; }
};

// Decoding as the download does it: PNG to a surface, converted to RGBA8 rows.
void decode(const std::vector<unsigned char>& b) {
  SDL_RWops* rw = SDL_RWFromConstMem(b.data(), int(b.size()));
  SDL_Surface* s = IMG_LoadPNG_RW(rw);
  SDL_RWclose(rw);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  std::vector<unsigned char> out(size_t(rgba->w) * size_t(rgba->h) * 4);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&out[size_t(y) * size_t(rgba->w) * 4],
                static_cast<unsigned char*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
  benchmark::DoNotOptimize(out.data());
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
}

void BM_DecodeTwoPngsAlone(benchmark::State& state) {
  IMG_Init(IMG_INIT_PNG);
  for (auto _ : state) {
    decode(logoPng());
    decode(picturePng());
  }
}
BENCHMARK(BM_DecodeTwoPngsAlone)->Unit(benchmark::kMillisecond);

void BM_NativeAdFromContentToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setLogToStderr(false);
  game::registerAllClasses();
  World w;
  net::installNet(w);
  net::setDownloadSource([](const std::string& url, std::vector<unsigned char>& bytes, std::string& e) {
    if (url == kLogo) return bytes = logoPng(), true;
    if (url == kPicture) return bytes = picturePng(), true;
    return e = "404", false;
  });
  JavaBridge::setBackend(std::make_unique<AdsOn>());
  ADManager::_instance = {};
  w.createObject("ADManager").addComponent<ADManager>();
  auto fe = FrontEnd::create(w, {.headless = true, .width = 1280, .height = 720});
  GameObject& canvas = w.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& panel = w.createObject("Native", &canvas);
  panel.setActive(false);
  panel.addComponent<RectTransform>().sizeDelta = {840, 460};
  GameObject& bg = w.createObject("bg", &panel);
  auto& bgRect = bg.addComponent<RectTransform>();
  bgRect.anchorMin = {0, 0};
  bgRect.anchorMax = {1, 1};
  bgRect.sizeDelta = {0, 0};
  GameObject& logo = w.createObject("logo", &bg);
  logo.addComponent<RectTransform>().sizeDelta = {128, 128};
  GameObject& label = w.createObject("adtext", &bg);
  label.addComponent<RectTransform>().sizeDelta = {400, 60};
  auto& ad = panel.addComponent<Native_Selfad>();
  ad.bg = &bg.addComponent<Image>();
  ad.logo = &logo.addComponent<Image>();
  ad.adtext = &label.addComponent<Text>();
  panel.setActive(true);
  w.frame(0.02f);
  for (auto _ : state) {
    ad.bg->sprite = nullptr;
    ad.logo->sprite = nullptr;
    ad.onContent(kContent);  // read, show, start both downloads
    w.frame(0.02f);          // the downloads come back: checked, decoded, made into sprites
    fe->render();            // the first frame that draws both
    if (!ad.bg->sprite || !ad.logo->sprite) state.SkipWithError("the pictures did not arrive");
  }
  fe.reset();
  net::setDownloadSource({});
  JavaBridge::setBackend(nullptr);
}
BENCHMARK(BM_NativeAdFromContentToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
