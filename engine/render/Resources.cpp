#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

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
};

Store& store() {
  static Store s;
  if (!s.rootSet) {
    const char* env = std::getenv("FW_ASSETS");
    s.root = env && *env ? env : FW_SOURCE_DIR "/assets";
    s.rootSet = true;
  }
  return s;
}

std::string fullPath(const std::string& path) {
  if (fs::path(path).is_absolute()) return path;
  return (fs::path(store().root) / path).string();
}

// Decodes a PNG into RGBA8 rows; an empty result (with a logged reason) when it cannot.
bool decodePng(const std::string& file, int& w, int& h, std::vector<unsigned char>& rgba, std::string& why) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return why = "cannot open the file", false;
  SDL_Surface* raw = IMG_LoadTyped_RW(rw, 1, "PNG");
  if (!raw) return why = std::string("not a readable PNG (") + IMG_GetError() + ")", false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return why = std::string("cannot convert the pixels (") + SDL_GetError() + ")", false;
  w = s->w;
  h = s->h;
  rgba.resize(size_t(w) * size_t(h) * 4);
  SDL_LockSurface(s);
  for (int y = 0; y < h; ++y)
    std::memcpy(rgba.data() + size_t(y) * size_t(w) * 4,
                static_cast<unsigned char*>(s->pixels) + y * s->pitch, size_t(w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

}  // namespace

void Resources::setAssetRoot(const std::string& folder) {
  Store& s = store();
  s.root = folder;
  s.sprites.clear();
}

const std::string& Resources::assetRoot() {
  return store().root;
}

Sprite Resources::loadSprite(const std::string& path) {
  Store& s = store();
  if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
  auto data = std::make_shared<SpriteData>();
  data->file = path;
  data->name = fs::path(path).stem().string();
  std::vector<unsigned char> rgba;
  std::string why;
  Sprite out;
  if (decodePng(fullPath(path), data->width, data->height, rgba, why)) {
    data->pixels = std::make_shared<const std::vector<unsigned char>>(std::move(rgba));
    out = data;
  } else {
    log("Resources: sprite '" + path + "' under '" + s.root + "': " + why);
  }
  s.sprites.emplace(path, out);
  return out;
}

std::vector<Sprite> Resources::loadAllSprites(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(fullPath(folder), ec)) {
    if (!e.is_regular_file(ec)) continue;
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".png") names.push_back(e.path().filename().string());
  }
  if (ec) log("Resources: cannot list sprite folder '" + folder + "': " + ec.message());
  std::sort(names.begin(), names.end());
  std::vector<Sprite> out;
  for (auto& n : names)
    if (Sprite sp = loadSprite(folder.empty() ? n : folder + "/" + n)) out.push_back(std::move(sp));
  return out;
}

Sprite Resources::spriteFromPixels(std::string name, int w, int h, std::vector<unsigned char> rgba) {
  if (w <= 0 || h <= 0 || rgba.size() != size_t(w) * size_t(h) * 4) {
    log("Resources: picture '" + name + "' refused: " + std::to_string(w) + "x" + std::to_string(h) +
        " does not match " + std::to_string(rgba.size()) + " bytes of RGBA");
    return nullptr;
  }
  auto data = std::make_shared<SpriteData>();
  data->name = std::move(name);
  data->width = w;
  data->height = h;
  data->pixels = std::make_shared<const std::vector<unsigned char>>(std::move(rgba));
  return data;
}

bool Resources::assetExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fullPath(path), ec);
}

}  // namespace engine
