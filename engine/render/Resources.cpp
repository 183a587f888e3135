#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "engine/core/AssetPath.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Store {
  std::string root;
  bool rootSet = false;
  // Misses are kept too (as nullptr) so a scene that names a missing file logs it once.
  std::map<std::string, Sprite, std::less<>> sprites;
  std::vector<std::string> decoded;  // since the last takeDecoded()
};

// The environment is read on the first call, and an empty KF_ASSETS counts as unset.
// setAssetRoot() also comes through here before it writes, so rootSet is already true and the
// default cannot overwrite its folder later.
Store& store() {
  static Store s;
  if (!s.rootSet) {
    const char* env = std::getenv("KF_ASSETS");
    s.root = env && *env ? env : KF_SOURCE_DIR "/assets";
    s.rootSet = true;
  }
  return s;
}

// With root "/data", "art/a.png" becomes "/data/art/a.png", and an empty path gives "/data/".
std::string fullPath(const std::string& path) {
  const std::string& root = store().root;
  if ((!path.empty() && path[0] == '/') || root.empty()) return path;
  return root.back() == '/' ? root + path : root + "/" + path;
}

// "art/fire_head.png" -> "fire_head".
std::string stemOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  // Only the last extension goes: "a.b.png" gives "a.b". A leading dot is no extension, so ".png"
  // stays whole.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Decodes a PNG into RGBA8 rows; an empty result (with a logged reason) when it cannot.
bool decodePng(const std::string& file, int& w, int& h, std::vector<unsigned char>& rgba, std::string& why) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return why = "cannot open the file", false;
  // The 1 hands rw over to SDL_image, which closes it on failure too, so no path here closes it.
  SDL_Surface* raw = IMG_LoadTyped_RW(rw, 1, "PNG");
  if (!raw) return why = std::string("not a readable PNG (") + IMG_GetError() + ")", false;
  // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order. The result is a new
  // surface, so raw can go before the check.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return why = std::string("cannot convert the pixels (") + SDL_GetError() + ")", false;
  w = s->w;
  h = s->h;
  rgba.resize(size_t(w) * size_t(h) * 4);
  SDL_LockSurface(s);
  // Row by row, because a surface's pitch may be wider than its w * 4 bytes of pixels.
  for (int y = 0; y < h; ++y)
    std::memcpy(rgba.data() + size_t(y) * size_t(w) * 4,
                static_cast<unsigned char*>(s->pixels) + y * s->pitch, size_t(w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

// Width and height from a PNG's signature and IHDR chunk, without decoding it.
bool readPngSize(const std::string& file, int& w, int& h, std::string& why) {
  // Plain stdio: a level opens a hundred of these, and a stream's set-up costs more than the read.
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return why = "cannot open the file", false;
  // 24 bytes reach just past the size: signature at 0, chunk length at 8, "IHDR" at 12, width at
  // 16, height at 20.
  unsigned char b[24] = {};
  size_t got = std::fread(b, 1, sizeof b, f);
  std::fclose(f);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (got != sizeof b || std::memcmp(b, kSignature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0)
    return why = "not a readable PNG (no PNG header)", false;
  // Bytes 00 00 01 00 read as 256. Widening before the shift keeps a high first byte out of the
  // sign bit of an int.
  auto be32 = [&](int at) {
    return (uint32_t(b[at]) << 24) | (uint32_t(b[at + 1]) << 16) | (uint32_t(b[at + 2]) << 8) |
           uint32_t(b[at + 3]);
  };
  uint32_t pw = be32(16), ph = be32(20);
  // The decoder refuses more than 2^31 - 1 in either direction; so do we, before it is asked.
  if (pw == 0 || ph == 0 || pw > 0x7fffffffu || ph > 0x7fffffffu)
    return why = "not a readable PNG (bad size in its header)", false;
  w = int(pw);
  h = int(ph);
  return true;
}

// The file a path names, as one spelling: results of the worker are matched by it.
std::string normalPath(const std::string& full) {
  return fs::path(full).lexically_normal().string();
}

// Decodes the images of a scene that is not on screen yet on a thread of its own: it reads the
// scene file and the JSON files it names, finds the PNGs they name, and decodes them. The game
// thread takes the pixels when a sprite of one of those files is first drawn, and decodes itself
// whatever is not ready. Jobs and results are handed over under one mutex; the worker touches
// nothing else of the engine (no logging, no sprite store).
class AheadDecoder {
 public:
  ~AheadDecoder() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
      pending_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  // Starts over with the scene file `full` (absolute) under `root`: earlier results not taken go.
  // The files in `skip` have their textures already.
  void scene(const std::string& root, const std::string& full, std::set<std::string> skip) {
    {
      std::lock_guard lock(mutex_);
      pending_.clear();
      ready_.clear();
      seen_ = std::move(skip);
      root_ = normalPath(root);
      ++batch_;
      done_ = total_ = 0;
      pending_.push_back({normalPath(full), false});
      if (!thread_.joinable()) {
        // The PNG decoder's one-time set-up is not safe to race: done here, before the worker.
        IMG_Init(IMG_INIT_PNG);
        thread_ = std::thread([this] { run(); });
      }
    }
    wake_.notify_all();
  }

  // Pixels decoded ahead for the file `full`, handed over once.
  bool take(const std::string& full, int& w, int& h, std::vector<unsigned char>& rgba) {
    std::lock_guard lock(mutex_);
    auto it = ready_.find(normalPath(full));
    if (it == ready_.end()) return false;
    w = it->second.w;
    h = it->second.h;
    rgba = std::move(it->second.rgba);
    ready_.erase(it);
    return true;
  }

  Resources::AheadProgress progress() {
    std::lock_guard lock(mutex_);
    return {done_, total_, pending_.empty() && !busy_};
  }

 private:
  struct Job {
    std::string file;  // normalised absolute path
    bool image;
  };
  struct Result {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
  };

  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
      if (stop_) return;
      Job job = pending_.front();
      pending_.pop_front();
      unsigned batch = batch_;
      std::string root = root_;
      busy_ = true;
      lock.unlock();
      Result r;
      std::vector<Job> found;
      bool ok = false;
      if (job.image) {
        std::string why;
        ok = decodePng(job.file, r.w, r.h, r.rgba, why);
      } else {
        scan(root, job.file, found);
      }
      lock.lock();
      busy_ = false;
      if (batch != batch_) continue;  // a newer scene took over
      if (job.image) {
        ++done_;
        if (ok) ready_[job.file] = std::move(r);
      }
      for (Job& j : found) {
        if (!seen_.insert(j.file).second) continue;
        total_ += j.image;
        pending_.push_back(std::move(j));
      }
    }
  }

  // The PNG and JSON files a scene, map, tileset or prefab file names. A name is tried beside the
  // file and under the asset root; only files inside the root that exist are kept.
  static void scan(const std::string& root, const std::string& file, std::vector<Job>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    std::string body = std::move(text).str();
    fs::path dir = fs::path(file).parent_path();
    std::string prefix = root.empty() || root.back() == '/' ? root : root + "/";
    auto ends = [](std::string_view n, std::string_view x) {
      return n.size() > x.size() && n.compare(n.size() - x.size(), x.size(), x) == 0;
    };
    // Every quoted string; one with escapes is no plain path and is passed over.
    for (size_t at = body.find('"'); at != std::string::npos;) {
      size_t close = at + 1;
      bool escaped = false;
      while (close < body.size() && body[close] != '"') {
        if (body[close] == '\\') {
          escaped = true;
          ++close;
        }
        ++close;
      }
      if (close >= body.size()) break;
      std::string_view n(body.data() + at + 1, close - at - 1);
      at = body.find('"', close + 1);
      if (escaped || n.empty() || n.size() > 512 || n[0] == '/') continue;
      bool image = ends(n, ".png");
      if (!image && !ends(n, ".json") && !ends(n, ".tsj") && !ends(n, ".tmj")) continue;
      for (const fs::path& base : {dir, fs::path(root)}) {
        std::string full = (base / std::string(n)).lexically_normal().string();
        std::error_code ec;
        if (full.rfind(prefix, 0) != 0 || !fs::is_regular_file(full, ec)) continue;
        out.push_back({full, image});
        break;
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
  std::deque<Job> pending_;
  std::unordered_map<std::string, Result> ready_;
  std::set<std::string> seen_;
  std::string root_;
  unsigned batch_ = 0;
  size_t done_ = 0, total_ = 0;
  bool busy_ = false, stop_ = false;
};

AheadDecoder& ahead() {
  static AheadDecoder d;
  return d;
}

}  // namespace

void Resources::decodeAhead(const std::string& sceneFile) {
  if (sceneFile.empty()) return;
  std::set<std::string> held;
  for (auto& [path, sp] : store().sprites)
    if (sp && sp.use_count() > 1) held.insert(normalPath(fullPath(path)));
  ahead().scene(store().root, fullPath(sceneFile), std::move(held));
}

Resources::AheadProgress Resources::aheadProgress() {
  return ahead().progress();
}

void Resources::setAssetRoot(const std::string& folder) {
  Store& s = store();
  s.root = folder;
  // Cached misses go as well, so the same paths are tried again under the new root. Sprites held
  // elsewhere live on.
  s.sprites.clear();
}

const std::string& Resources::assetRoot() {
  return store().root;
}

Sprite Resources::loadSprite(const std::string& path) {
  Store& s = store();
  // The key is the path as written: "a.png" and "./a.png" are two entries and two sprites.
  if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
  auto data = std::make_shared<SpriteData>();
  data->file = path;
  data->name = stemOf(path);
  std::string why;
  Sprite out;
  if (readPngSize(fullPath(path), data->width, data->height, why))
    out = data;
  else
    log("Resources: sprite '" + path + "' under '" + s.root + "': " + why);
  // A null result is stored like a hit, so a file added later stays missing until setAssetRoot()
  // empties the map.
  s.sprites.emplace(path, out);
  return out;
}

const std::shared_ptr<const std::vector<unsigned char>>& SpriteData::rgba() const {
  if (pixels || decodeTried || file.empty()) return pixels;
  decodeTried = true;
  int w = 0, h = 0;
  std::vector<unsigned char> px;
  std::string why;
  std::string full = fullPath(file);
  if (!ahead().take(full, w, h, px) && !decodePng(full, w, h, px, why))
    log("Resources: sprite '" + file + "' under '" + store().root + "': " + why);
  else if (w != width || h != height)
    log("Resources: sprite '" + file + "' changed size on disk since it was loaded");
  else
    pixels = std::make_shared<const std::vector<unsigned char>>(std::move(px));
  if (pixels) {
    auto& d = store().decoded;
    if (d.size() < 4096) d.push_back(file);
  }
  return pixels;
}

std::vector<Sprite> Resources::loadAllSprites(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // With ec, a folder that cannot be opened gives an empty loop instead of an exception.
  for (auto& e : fs::directory_iterator(fullPath(folder), ec)) {
    if (!e.is_regular_file(ec)) continue;
    std::string ext = e.path().extension().string();
    // Lower-casing lets "A.PNG" match. The unsigned char parameter matters, as tolower() is
    // undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".png") names.push_back(e.path().filename().string());
  }
  if (ec) log("Resources: cannot list sprite folder '" + folder + "': " + ec.message());
  // Directory order is unspecified; sorting by bytes makes it repeatable, with "B.png" before
  // "a.png".
  std::sort(names.begin(), names.end());
  std::vector<Sprite> out;
  for (auto& n : names)
    if (Sprite sp = loadSprite(folder.empty() ? n : folder + "/" + n)) out.push_back(std::move(sp));
  return out;
}

Sprite Resources::spriteFromPixels(std::string name, int w, int h, std::vector<unsigned char> rgba) {
  // A 2x3 picture needs exactly 24 bytes. The signs are tested first, so no negative size reaches
  // the size_t casts.
  if (w <= 0 || h <= 0 || rgba.size() != size_t(w) * size_t(h) * 4) {
    log("Resources: picture '" + name + "' refused: " + std::to_string(w) + "x" + std::to_string(h) +
        " does not match " + std::to_string(rgba.size()) + " bytes of RGBA");
    return nullptr;
  }
  auto data = std::make_shared<SpriteData>();
  data->name = std::move(name);
  data->width = w;
  data->height = h;
  // file stays empty, so rgba() returns these pixels without trying the disk.
  data->pixels = std::make_shared<const std::vector<unsigned char>>(std::move(rgba));
  return data;
}

size_t Resources::releaseUnused() {
  size_t n = 0;
  auto& m = store().sprites;
  for (auto it = m.begin(); it != m.end();) {
    // Misses stay (nullptr): a scene naming a missing file logs it once.
    if (it->second && it->second.use_count() == 1) {
      it = m.erase(it);
      ++n;
    } else {
      ++it;
    }
  }
  return n;
}

std::vector<std::string> Resources::takeDecoded() {
  std::vector<std::string> out;
  out.swap(store().decoded);
  return out;
}

Resources::Held Resources::held() {
  Held h;
  for (auto& [path, sp] : store().sprites) {
    if (!sp) continue;
    ++h.sprites;
    if (sp->pixels) h.decodedBytes += sp->pixels->size();
  }
  return h;
}

bool Resources::insideAssets(const std::string& path, std::string& why) {
  std::string full;
  // Only the verdict and the reason matter here; the resolved path is dropped.
  return resolveAssetPath(store().root, path, full, why);
}

bool Resources::assetExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fullPath(path), ec);
}

}  // namespace engine
