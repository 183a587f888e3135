// Sprites: a rectangle of a PNG texture with a pivot and a pixels-per-unit scale. Loaded by path
// relative to the assets folder ("art/fire_head.png"); shared and immutable once loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Registry.hpp"

namespace engine {

struct SpriteData {
  std::string name;           // file stem ("fire_head")
  std::string file;           // path relative to the assets folder
  int width = 0, height = 0;  // pixels
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
  // Pixels in RGBA8, row by row. A sprite from a file decodes them on first use (loading a scene
  // needs only its size); one made in memory (downloads, screenshots) has them from the start.
  // Null when the file cannot be decoded (logged once). Game thread only.
  const std::shared_ptr<const std::vector<unsigned char>>& rgba() const;
  // Set for in-memory sprites, filled by rgba() for file sprites.
  mutable std::shared_ptr<const std::vector<unsigned char>> pixels;
  mutable bool decodeTried = false;
  // Once its texture is made a file sprite lets its decoded copy go: the file can be decoded again
  // (a lost drawing device, a second renderer). In-memory sprites keep theirs, it is all they have.
  void dropDecoded() const {
    if (file.empty() || !pixels) return;
    pixels.reset();
    decodeTried = false;
  }
  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};
using Sprite = std::shared_ptr<const SpriteData>;

class Resources {
 public:
  // The folder scene files and art paths are relative to (default: the source tree's assets/, or
  // the KF_ASSETS environment variable). Changing it forgets every cached sprite.
  static void setAssetRoot(const std::string& folder);
  static const std::string& assetRoot();
  // Loads (once) and returns the PNG sprite at `path` (relative to the root, or absolute); nullptr
  // (logged once) when the file is missing or not a PNG. Reads only the PNG's header: the pixels
  // are decoded when first drawn. Works without a display or renderer.
  static Sprite loadSprite(const std::string& path);
  // Every sprite directly in `folder` (relative to the asset root), sorted by name.
  static std::vector<Sprite> loadAllSprites(const std::string& folder);
  // A sprite made from RGBA8 pixels in memory (downloaded images).
  static Sprite spriteFromPixels(std::string name, int w, int h, std::vector<unsigned char> rgba);
  // Forgets the file sprites nobody but the store holds (a scene that used them is gone), so their
  // textures can go too; the next loadSprite() of such a file reads it again. Returns how many.
  static size_t releaseUnused();
  // What the store holds: sprites, and bytes of decoded pixels not yet handed to a texture.
  struct Held {
    size_t sprites = 0, decodedBytes = 0;
  };
  static Held held();
  // Decodes, on a worker thread, the images the scene file `sceneFile` (relative to the asset root)
  // and the files it names use, while the current scene runs; a sprite of one of them drawn later
  // takes its pixels from there instead of decoding them on the game thread. A new call replaces
  // the last one (what it decoded and nobody took is dropped).
  static void decodeAhead(const std::string& sceneFile);
  struct AheadProgress {
    size_t done = 0, total = 0;  // images decoded of those found so far
    bool finished = false;       // nothing left to read or decode
  };
  // How far the latest decodeAhead() is (a loading screen can show it).
  static AheadProgress aheadProgress();
  // The files decoded since the last call (benchmarks decode the same ones alone as a floor).
  static std::vector<std::string> takeDecoded();
  // Whether a file exists at `path` under the asset root.
  static bool assetExists(const std::string& path);
  // Whether `path`, as named by data, stays inside the asset root; `why` says how it leaves.
  static bool insideAssets(const std::string& path, std::string& why);
};

template <>
struct FieldTraits<Sprite> {
  static constexpr FieldType type = FieldType::Asset;
  static Value get(const Sprite& s) { return s ? Value(s->file) : Value(); }
  static bool set(Sprite& out, const Value& v, std::string& e) {
    if (v.isNull()) return out = nullptr, true;
    if (v.kind() != Value::Kind::String) return e = "expected a sprite path", false;
    if (std::string why; !Resources::insideAssets(v.asString(), why))
      return e = "sprite '" + v.asString() + "' " + why + " (refused)", false;
    out = Resources::loadSprite(v.asString());
    if (!out) return e = "missing sprite file '" + v.asString() + "'", false;
    return true;
  }
};

}  // namespace engine
