/*
 * Turns a Tiled map in JSON into scene objects: a root object per layer, edge colliders along the
 * outlines of solid tiles, trigger boxes for hazards, repeated sprites for pictures, and new,
 * instantiated or re-placed objects for what object layers hold. Tilesets and the level prefab
 * come before the layers, which look tiles up by gid and may place map objects onto prefab
 * objects. Reading a map object only queues its remaining properties. Once all layers are in, one
 * pass hangs objects under their parents and another fills component fields, so references may
 * point forward in the map. Problems go to the reader's list, and the load succeeds when none was
 * added.
 */
#include "engine/scene/TiledLoader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/scene/JsonText.hpp"
#include "engine/scene/TileOutline.hpp"

namespace engine {
namespace {

using json = nlohmann::json;

// The top four bits of a gid say how the tile is turned, the rest is its number: 0x80000005 is
// tile 5 mirrored left to right.
constexpr uint32_t kFlipX = 0x80000000u, kFlipY = 0x40000000u, kFlipDiagonal = 0x20000000u,
                   kHexRotate = 0x10000000u;
// Strips all four flags, so turned copies of a tile share one lookup. A masked value of 0 is an
// empty cell.
constexpr uint32_t kGidMask = 0x0fffffffu;

// A tile listed without properties keeps these defaults and so becomes solid, untagged ground
// filling its whole cell.
struct TileInfo {
  std::string image;  // asset-relative, "" when the tile has no picture
  std::string name;   // the image's file stem, names the sprites drawn with it
  // In pixels; compared with the map's tile size to decide whether neighbouring cells can share
  // one repeated sprite.
  int imageWidth = 0, imageHeight = 0;
  std::string tag;
  bool solid = true;
  bool hazard = false;  // a trigger area over a thin floor rather than solid ground
  // The shape as drawn in the tileset; a cell flipped left to right mirrors it when its layer is
  // read.
  TileShape shape = TileShape::Full;
};

struct Tileset {
  // A tile's gid is this plus its local id: with firstGid 10, gid 13 is local id 3.
  uint32_t firstGid = 0;
  std::string file;  // for messages
  // Set when one image serves the whole tileset; findTile() refuses the gids of such a set.
  bool atlas = false;
  std::map<uint32_t, TileInfo> tiles;  // by local id
};

// %g keeps messages short: 0.5 prints as 0.5, where std::to_string would give 0.500000.
std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}

std::string stem(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

// Mirror of a slope left to right.
TileShape mirrored(TileShape s) {
  // The half of the rise swaps along with the direction: Up1 climbs from 0 to 1/2, so mirrored it
  // falls from 1/2 to 0, which is Down2 and not Down1. Full and Empty look the same either way and
  // come back unchanged.
  switch (s) {
    case TileShape::Up:
      return TileShape::Down;
    case TileShape::Down:
      return TileShape::Up;
    case TileShape::Up1:
      return TileShape::Down2;
    case TileShape::Up2:
      return TileShape::Down1;
    case TileShape::Down1:
      return TileShape::Up2;
    case TileShape::Down2:
      return TileShape::Up1;
    default:
      return s;
  }
}

// Appends the decoded bytes to `out`; false at the first character outside the alphabet, with the
// bytes before it already written. Padding and line ends are skipped wherever they stand and the
// length is not judged here, so the caller compares the byte count with what it expects.
bool base64(const std::string& in, std::vector<unsigned char>& out) {
  auto val = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  // `bits` counts the bits read but not yet written. Four characters take it through 6, 12 (a byte
  // out, 4 left), 10 (a byte out, 2 left) and 8 (a byte out, 0 left), giving three bytes.
  int bits = 0, acc = 0;
  for (char c : in) {
    if (c == '=' || c == '\n' || c == '\r' || c == ' ') continue;
    int v = val(c);
    if (v < 0) return false;
    acc = (acc << 6) | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      // `acc` still holds bits of bytes already written above the wanted ones; the mask drops
      // them.
      out.push_back(static_cast<unsigned char>((acc >> bits) & 0xff));
    }
  }
  return true;
}

// 2D placement for moving a map object onto an object of the level prefab.
struct Affine {
  Vec2 pos{};
  float rot = 0;  // degrees
  Vec2 scale{1, 1};
  // Scales, then turns, then shifts. With pos (1, 0), rot 90 and scale (2, 1), the point (1, 0)
  // becomes (2, 0), then (0, 2), then (1, 2).
  Vec2 apply(Vec2 p) const {
    p = {p.x * scale.x, p.y * scale.y};
    float r = rot * float(M_PI) / 180;
    return Vec2{p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r)} + pos;
  }
  // Undoes apply() in reverse order: shift, turn, scale. An axis scaled by 0 has lost its
  // coordinate, so 0 is returned for it instead of dividing.
  Vec2 invert(Vec2 p) const {
    p = p - pos;
    float r = -rot * float(M_PI) / 180;
    p = {p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r)};
    return {scale.x != 0 ? p.x / scale.x : 0, scale.y != 0 ? p.y / scale.y : 0};
  }
};

// One instance reads one map. pending_ points into the JSON document the reader holds and, like
// byId_, into the scene tree, so both must stay in place until read() returns.
class MapReader {
 public:
  MapReader(SceneReader& r, const std::string& file, DocList& out)
      : r_(r), file_(file), dir_(std::filesystem::path(file).parent_path().generic_string()), out_(out) {}

  // Replaces the map's own folder as the start of relative paths. Call it before read(), which
  // uses dir_ for tilesets and for properties of type file.
  void setPathsFrom(const std::string& dir) { dir_ = dir; }

  // A map refused for its header returns before anything is added to out_. Later problems are
  // reported and reading goes on with a default or without the item, so after false out_ may hold
  // a partly built scene.
  bool read() {
    // The problem list is shared by the whole load, so success is judged by whether it grew from
    // here on.
    size_t before = r_.problemCount();
    const json* mp = r_.json(file_, "");
    if (!mp) return false;
    const json& m = *mp;
    const std::string at = file_ + ": map";
    if (!m.is_object() || get(m, "type", std::string(), at) != "map") {
      problem(file_ + ": not a Tiled map (expected a JSON object with \"type\": \"map\")");
      return false;
    }
    if (get(m, "orientation", std::string("orthogonal"), at) != "orthogonal") {
      problem(file_ + ": only orthogonal maps are supported (Map > Map Properties > Orientation)");
      return false;
    }
    if (get(m, "infinite", false, at)) {
      problem(file_ + ": infinite maps are not supported (untick Map Properties > Infinite)");
      return false;
    }
    // A missing or mistyped size becomes 0 and fails the check below, so the rest of the class can
    // divide by tw_ and th_.
    tw_ = get(m, "tilewidth", 0, at);
    th_ = get(m, "tileheight", 0, at);
    mw_ = get(m, "width", 0, at);
    mh_ = get(m, "height", 0, at);
    if (tw_ <= 0 || th_ <= 0 || mw_ <= 0 || mh_ <= 0 || mw_ > 4096 || mh_ > 4096) {
      problem(file_ + ": map size and tile size must be positive (at most 4096 tiles a side)");
      return false;
    }
    // What a map costs grows with its area (outlines, pieces, checks): refused before any of it.
    if (long(mw_) * mh_ > kMaxMapTiles) {
      problem(file_ + ": a map of " + std::to_string(mw_) + " x " + std::to_string(mh_) + " tiles; at most " +
              std::to_string(kMaxMapTiles) + " tiles in all are allowed (a level is a few hundred)");
      return false;
    }
    std::string prefab;
    for (auto& [name, p] : properties(m, file_ + ": map")) {
      const json& v = p->at("value");
      if (name == "prefab" && v.is_string()) {
        prefab = v.get<std::string>();
      } else if (name == "unitsPerTile" && v.is_number() && v.get<float>() > 0 &&
                 std::isfinite(v.get<float>())) {
        // Zero, negative and non-finite values do not get here: they fall through to the last
        // branch, are reported, and leave upt_ at 1.
        upt_ = v.get<float>();
      } else if (name == "hazardFloor" && v.is_number()) {
        floor_ = v.get<float>();
      } else if (name == "hazardTop" && v.is_number()) {
        top_ = v.get<float>();
      } else {
        problem(
            file_ + ": map property '" + name +
            "' is unknown or of the wrong type (known: prefab (string), unitsPerTile, hazardFloor, hazardTop "
            "(numbers))");
      }
    }
    // The two heights are judged and reset as a pair. A hazardFloor of 0.95 given alone fails
    // against the default top of 0.9, and both go back to 0.7 and 0.9.
    if (!(floor_ > 0 && floor_ < top_ && top_ <= 1)) {
      problem(file_ + ": hazardFloor and hazardTop must satisfy 0 < hazardFloor < hazardTop <= 1");
      floor_ = 0.7f;
      top_ = 0.9f;
    }
    if (auto ts = m.find("tilesets"); ts != m.end() && ts->is_array())
      for (auto& t : *ts) readTileset(t);
    // The prefab's objects come first in out_, so chain() meets them before a layer of the same
    // name.
    if (!prefab.empty()) r_.instantiate(prefab, file_, out_);
    if (auto ls = m.find("layers"); ls != m.end() && ls->is_array())
      for (auto& l : *ls) readLayer(l, out_, "", Vec2{});
    // All moves are made before any field is set. A moved object keeps its address and serial, so
    // the pointers in pending_ and byId_ stay good for the second loop.
    for (auto& p : pending_) reparent(p);
    for (auto& p : pending_) applyProperties(p);
    return r_.problemCount() == before;
  }

 private:
  // A map object waiting for the rest of the map: its JSON entry, the scene object it became, its
  // class and its path for messages. Neither pointer owns what it points at.
  struct Pending {
    const json* j;
    DocObject* node;
    std::string cls, path;
  };

  // A map of 4096 x 16 tiles is exactly 65536 and passes; 257 x 256 is 65792 and is refused.
  static constexpr long kMaxMapTiles = 65536;

  void problem(std::string s) { r_.problem(std::move(s)); }

  // An optional key of `j` with its type checked; a wrong type is reported and gives `fallback`.
  template <class T>
  T get(const json& j, const char* key, T fallback, const std::string& where) {
    // `fallback` is also where the value is read into, which is why it is returned in both cases.
    std::string error;
    if (!scenejson::optional(j, key, fallback, error)) problem(where + ", \"" + key + "\": " + error);
    return fallback;
  }

  // Tiled's [{name, type, value}] as name -> entry; malformed entries are reported.
  std::vector<std::pair<std::string, const json*>> properties(const json& j, const std::string& where) {
    // The pointers lead into `j`, which must outlive the list. Order and repeated names are kept,
    // so where a caller simply assigns, the last entry of a name wins.
    std::vector<std::pair<std::string, const json*>> out;
    auto ps = j.find("properties");
    if (ps == j.end()) return out;
    if (!ps->is_array()) {
      problem(where + ": \"properties\" must be a list");
      return out;
    }
    for (auto& p : *ps) {
      // Entries without a value stop here, which is what lets the callers use at("value") without
      // catching anything.
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
        problem(where + ": a property needs a name and a value");
        continue;
      }
      out.push_back({p["name"].get<std::string>(), &p});
    }
    return out;
  }

  // A path written relative to `baseDir` (asset-relative), as an asset-relative path.
  bool assetPath(const std::string& baseDir, const std::string& rel, std::string& out) {
    // Works on the text alone, without looking at the disk. From "maps", "../tiles/a.tsj" becomes
    // "tiles/a.tsj", while "../../a.tsj" becomes "../a.tsj" and is refused.
    std::filesystem::path p = std::filesystem::path(baseDir) / rel;
    out = p.lexically_normal().generic_string();
    // The leading slash catches a `rel` that starts with one, since joining then discards baseDir.
    // The first two characters decide the other test, so a name that merely begins with two dots
    // is refused as well.
    return !out.empty() && out.rfind("..", 0) != 0 && out[0] != '/';
  }

  // Lengths in pixels to world units. With 16-pixel tiles and 2 units per tile, 24 pixels are 1.5
  // tiles or 3 units. Neither ux() nor uy() turns y over; callers negate where up and down matter.
  float ux(double px) const { return float(px / tw_) * upt_; }
  float uy(double px) const { return float(px / th_) * upt_; }
  // Map pixels (y down from the map's top) to world units (y up from its bottom).
  Vec2 world(double px, double py) const { return {ux(px), uy(double(mh_) * th_ - py)}; }

  // A tileset is either written out in the map's entry or named there by `source`; firstgid comes
  // from the map's entry in both cases. One that cannot be read is reported and left out, and the
  // others are still read.
  void readTileset(const json& t) {
    if (!t.is_object() || !t.contains("firstgid") || !t["firstgid"].is_number_integer()) {
      problem(file_ + ": a tileset entry needs a firstgid");
      return;
    }
    Tileset set;
    set.firstGid = t["firstgid"].get<uint32_t>();
    // The definition to read tiles from: the map's entry itself until an external file takes its
    // place. baseDir changes along with it, because image paths in an external tileset start from
    // that file's folder and not from the map's.
    const json* def = &t;
    std::string baseDir = dir_;
    set.file = file_;
    if (auto src = t.find("source"); src != t.end() && src->is_string()) {
      std::string path;
      if (!assetPath(dir_, src->get<std::string>(), path)) {
        problem(file_ + ": tileset '" + src->get<std::string>() + "' lies outside the assets folder");
        return;
      }
      // Recognised by its ending before it is parsed, so the message can say how to convert it.
      // The length test keeps size() - 4 from wrapping below zero.
      if (path.size() > 4 && path.substr(path.size() - 4) == ".tsx") {
        problem(file_ + ": tileset '" + path +
                "' is in XML; export it as JSON (.tsj) and point the map at it");
        return;
      }
      def = r_.json(path, file_, "tileset");
      if (!def) return;
      set.file = path;
      baseDir = std::filesystem::path(path).parent_path().generic_string();
    }
    set.atlas = def->contains("image");
    if (auto tiles = def->find("tiles"); tiles != def->end() && tiles->is_array()) {
      for (auto& tj : *tiles) {
        if (!tj.is_object() || !tj.contains("id") || !tj["id"].is_number_integer()) continue;
        uint32_t id = tj["id"].get<uint32_t>();
        TileInfo info;
        std::string where = set.file + ": tile " + std::to_string(id);
        if (auto img = tj.find("image"); img != tj.end() && img->is_string()) {
          if (!assetPath(baseDir, img->get<std::string>(), info.image))
            problem(where + ": image '" + img->get<std::string>() + "' lies outside the assets folder");
          info.name = stem(info.image);
          // Without a stated size the picture is taken to fit a cell exactly, which lets
          // neighbouring cells be joined into one sprite.
          info.imageWidth = get(tj, "imagewidth", tw_, where);
          info.imageHeight = get(tj, "imageheight", th_, where);
          if (info.imageWidth <= 0 || info.imageHeight <= 0) {
            problem(where + ": imagewidth and imageheight must be positive");
            info.imageWidth = tw_;
            info.imageHeight = th_;
          }
        }
        for (auto& [name, p] : properties(tj, where)) {
          const json& v = p->at("value");
          if (name == "tag" && v.is_string()) {
            info.tag = v.get<std::string>();
          } else if (name == "solid" && v.is_boolean()) {
            info.solid = v.get<bool>();
          } else if (name == "hazard" && v.is_boolean()) {
            info.hazard = v.get<bool>();
          } else if (name == "slope" && v.is_string()) {
            // A full cell has no name here: it is what a tile gets when it has no slope property.
            static const std::map<std::string, TileShape> shapes = {
                {"up", TileShape::Up},   {"down", TileShape::Down},   {"up1", TileShape::Up1},
                {"up2", TileShape::Up2}, {"down1", TileShape::Down1}, {"down2", TileShape::Down2}};
            auto it = shapes.find(v.get<std::string>());
            if (it == shapes.end())
              problem(where + ": slope '" + v.get<std::string>() +
                      "' is unknown (up, down, up1, up2, down1, down2)");
            else
              info.shape = it->second;
          } else {
            problem(where + ": tile property '" + name +
                    "' is unknown or of the wrong type (known: tag (string), solid (bool), hazard (bool), "
                    "slope (string))");
          }
        }
        // Checked after the loop because tag and hazard may come in either order. The tag is also
        // what marks a hazard cell in readTileLayer(), where an empty one means no hazard.
        if (info.hazard && (info.tag.empty() || info.tag == "Untagged"))
          problem(where + ": a hazard tile needs a tag (what it is to the characters)");
        set.tiles[id] = std::move(info);
      }
    }
    tilesets_.push_back(std::move(set));
  }

  // The tile of a gid (flags stripped), or nullptr (reported once per gid) when no tileset has it.
  // `where()` makes the start of the message; it is only called for one.
  template <class Where>
  const TileInfo* tile(uint32_t gid, const Where& where) {
    uint32_t id = gid & kGidMask;
    if (auto it = byGid_.find(id); it != byGid_.end()) return it->second;
    const TileInfo* t = findTile(id, where);
    // Misses are stored too, as nullptr, so a layer filled with one unknown gid searches the
    // tilesets once.
    byGid_[id] = t;
    return t;
  }
  template <class Where>
  const TileInfo* findTile(uint32_t id, const Where& where) {
    // A gid belongs to the tileset with the highest firstGid not above it, in whatever order the
    // sets are listed. With sets starting at 1 and 50, gid 49 is in the first and 50 in the
    // second. This choice also keeps the unsigned subtraction below from wrapping.
    const Tileset* best = nullptr;
    for (auto& s : tilesets_)
      if (s.firstGid <= id && (!best || s.firstGid > best->firstGid)) best = &s;
    if (best && best->atlas) {
      if (reported_.insert(id).second)
        problem(where() + ": tileset '" + best->file +
                "' is a single image; the game needs a collection of images (one PNG per tile)");
      return nullptr;
    }
    if (best)
      if (auto it = best->tiles.find(id - best->firstGid); it != best->tiles.end()) return &it->second;
    if (reported_.insert(id).second)
      problem(where() + ": tile gid " + std::to_string(id) + " is in no tileset");
    return nullptr;
  }

  // Each object is allocated on its own and the list holds the pointer, so the returned reference
  // stays good while more objects are added.
  DocObject& add(DocList& list, std::string name, const std::string& tag = "Untagged") {
    auto o = std::make_unique<DocObject>();
    o->serial = r_.newSerial();
    o->name = std::move(name);
    o->tag = tag;
    o->file = file_;
    list.push_back(std::move(o));
    return *list.back();
  }
  // Adds without looking for a component of the same class; applyProperties() looks first. Finish
  // with the returned reference before adding another component to the same object, as the hazard
  // code does.
  DocComponent& component(DocObject& o, const std::string& cls) {
    o.components.push_back({cls, {}, {}, file_});
    return o.components.back();
  }
  static Value vec(float x, float y) { return Value::array({Value(x), Value(y)}); }

  // `where` is the path of the enclosing groups, empty at the top. `origin` is the sum of their
  // offsets in world units; it matters to map objects placed on an existing object, which does not
  // hang under the layer and so does not inherit its offset.
  void readLayer(const json& l, DocList& into, const std::string& where, Vec2 origin) {
    if (!l.is_object()) return;
    std::string type = get(l, "type", std::string(), file_ + ": a layer");
    std::string name = get(l, "name", type, file_ + ": a layer");
    std::string path = where.empty() ? name : where + "/" + name;
    std::string at = file_ + ": layer '" + path + "'";
    DocObject& root = add(into, name);
    root.active = get(l, "visible", true, at);
    // Tiled's offsets grow downwards, hence the minus. What is added under the root is positioned
    // relative to it and needs no offset of its own.
    root.position = {ux(get(l, "offsetx", 0.0, at)), -uy(get(l, "offsety", 0.0, at)), 0};
    if (!std::isfinite(root.position.x) || !std::isfinite(root.position.y)) {
      problem(at + ": offsetx and offsety lie past what a float holds in world units");
      // Back to zero, so that an infinite offset does not spread into `here` and the positions
      // worked out from it.
      root.position = {};
    }
    Vec2 here = origin + root.position.xy();
    if (type == "tilelayer") {
      readTileLayer(l, root, path);
    } else if (type == "objectgroup") {
      for (auto& [pn, p] : properties(l, file_ + ": layer '" + path + "'"))
        problem(file_ + ": layer '" + path + "': object layers take no properties ('" + pn + "')");
      if (auto objs = l.find("objects"); objs != l.end() && objs->is_array())
        for (auto& o : *objs) readObject(o, root, path, here);
    } else if (type == "group") {
      if (auto ls = l.find("layers"); ls != l.end() && ls->is_array())
        for (auto& c : *ls) readLayer(c, root.children, path, here);
    } else {
      problem(file_ + ": layer '" + path + "': " + type +
              " layers are not supported (use tile layers, object layers and groups)");
    }
  }

  // Decodes the gids, sorts the cells into collision grids, then adds outline pieces, hazard boxes
  // and pictures in that order. Nothing is added under `root` until the data has been decoded, so
  // damaged data leaves the layer empty.
  void readTileLayer(const json& l, DocObject& root, const std::string& path) {
    std::string where = file_ + ": layer '" + path + "'";
    bool collision = true;
    // The first tile layer gets -100, the next -99 and so on in reading order. A layer that sets
    // sortingOrder itself still uses up a number.
    int order = -100 + tileLayers_++;
    for (auto& [name, p] : properties(l, where)) {
      const json& v = p->at("value");
      if (name == "collision" && v.is_boolean())
        collision = v.get<bool>();
      else if (name == "sortingOrder" && v.is_number_integer())
        order = v.get<int>();
      else
        problem(where + ": layer property '" + name +
                "' is unknown or of the wrong type (known: collision (bool), sortingOrder (int))");
    }
    int w = get(l, "width", 0, where), h = get(l, "height", 0, where);
    // Cells are indexed by the layer's width but positioned by the map's measure, so the two must
    // agree. The test also bounds the allocation below by the map's tile limit.
    if (w != mw_ || h != mh_) {
      problem(where + ": a tile layer must be as large as the map");
      return;
    }
    std::vector<uint32_t> gids(size_t(w) * size_t(h), 0);
    auto data = l.find("data");
    if (data != l.end() && data->is_array()) {
      if (data->size() != gids.size()) {
        problem(where + ": has " + std::to_string(data->size()) + " tiles, the map needs " +
                std::to_string(gids.size()));
        return;
      }
      for (size_t i = 0; i < gids.size(); ++i) {
        const json& g = (*data)[i];
        if (!g.is_number_unsigned() && !g.is_number_integer()) {
          problem(where + ": tile data must be numbers");
          return;
        }
        // Read as 64 bits because a flag bit takes a gid past the range of int: tile 1 mirrored is
        // written as 2147483649.
        gids[i] = uint32_t(g.get<uint64_t>());
      }
    } else if (data != l.end() && data->is_string() && get(l, "encoding", std::string(), where) == "base64") {
      if (!get(l, "compression", std::string(), where).empty()) {
        problem(where + ": compressed tile data is not supported (Map Properties > Tile Layer Format: CSV)");
        return;
      }
      std::vector<unsigned char> bytes;
      // Four bytes to a cell, so a 10 x 10 layer must decode to exactly 400.
      if (!base64(data->get<std::string>(), bytes) || bytes.size() != gids.size() * 4) {
        problem(where + ": base64 tile data is damaged");
        return;
      }
      // Lowest byte first: 05 00 00 80 is 0x80000005. Each byte is widened before its shift so
      // that the top one does not land in the sign bit of an int.
      for (size_t i = 0; i < gids.size(); ++i)
        gids[i] = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 |
                  uint32_t(bytes[4 * i + 2]) << 16 | uint32_t(bytes[4 * i + 3]) << 24;
    } else {
      problem(where + ": no tile data (save with Tile Layer Format: CSV)");
      return;
    }

    // Collision grids: untagged ground, one per solid tag, and hazard cells.
    TileGrid ground{w, h, std::vector<TileShape>(gids.size(), TileShape::Empty)};
    // Ordered by tag, so the same map yields its pieces in the same order on each load.
    std::map<std::string, TileGrid> tagged;
    // The hazard tag of each cell, empty where there is none.
    std::vector<std::string> hazard(gids.size());
    std::vector<const TileInfo*> infos(gids.size(), nullptr);
    for (int row = 0; row < h; ++row) {
      for (int x = 0; x < w; ++x) {
        size_t i = size_t(row) * size_t(w) + size_t(x);
        uint32_t g = gids[i];
        if ((g & kGidMask) == 0) continue;
        // A lambda, so the text is put together only for a cell that is reported.
        auto cell = [&] { return where + ", tile (" + std::to_string(x) + ", " + std::to_string(row) + ")"; };
        const TileInfo* t = tile(g, cell);
        if (!t) continue;
        // Recorded before the checks below: the picture pass works from this list, and a tile that
        // is not solid must still be drawn.
        infos[i] = t;
        if (g & (kFlipDiagonal | kHexRotate)) {
          problem(cell() + ": rotated tiles are not supported (flip horizontally or vertically only)");
          continue;
        }
        if (!collision || !t->solid) continue;
        // Mirroring comes first, so the vertical test sees the final shape. A full cell upside
        // down is the same cell, which is why only slopes are turned away.
        TileShape s = (g & kFlipX) ? mirrored(t->shape) : t->shape;
        if ((g & kFlipY) && s != TileShape::Full) {
          problem(cell() + ": an upside-down slope is not supported");
          continue;
        }
        // Asked before the tag, since hazard tiles carry a tag as well and would otherwise join
        // the solid grid of that tag. The slope is not kept: hazards are built from boxes.
        if (t->hazard) {
          hazard[i] = t->tag;
        } else if (t->tag.empty() || t->tag == "Untagged") {
          ground.cells[i] = s;
        } else {
          auto& grid = tagged[t->tag];
          // No cells yet means that tagged[] has just created this grid.
          if (grid.cells.empty()) grid = {w, h, std::vector<TileShape>(gids.size(), TileShape::Empty)};
          grid.cells[i] = s;
        }
      }
    }
    // Each straight run of an outline is a piece of its own, on an object at the run's middle: a
    // character meeting a wall and a floor at once meets two objects, each where it is.
    addPieces(root, ground, "ground", "Untagged", where, h);
    for (auto& [tag, grid] : tagged) addPieces(root, grid, tag, tag, where, h);
    // Hazards: a trigger area over a thin solid floor. In a pool more than one tile deep only the
    // bottom row has the floor and only the top row stops short of the tile's top. One object per
    // horizontal run of cells alike.
    auto hazardAt = [&](int x, int row) -> const std::string& {
      // The result is a reference, so "none" needs a string that outlives the call. Rows beyond
      // the grid count as free of hazards, which makes the map's edge act like a surface; x is not
      // checked and must lie inside the row.
      static const std::string none;
      return row < 0 || row >= h ? none : hazard[size_t(row) * size_t(w) + size_t(x)];
    };
    for (int row = 0; row < h; ++row) {
      for (int x = 0; x < w;) {
        const std::string& tag = hazardAt(x, row);
        if (tag.empty()) {
          ++x;
          continue;
        }
        // A run goes on only while the cells have the same tag and the same neighbours above and
        // below, because those two answers set the height of the boxes for the whole run.
        bool above = hazardAt(x, row - 1) == tag, below = hazardAt(x, row + 1) == tag;
        int end = x + 1;
        while (end < w && hazardAt(end, row) == tag && (hazardAt(end, row - 1) == tag) == above &&
               (hazardAt(end, row + 1) == tag) == below)
          ++end;
        float width = float(end - x) * upt_;
        // In fractions of a tile. With the defaults, a pool two deep gets a trigger from 0 to 0.9
        // in its top row and, in its bottom row, a floor up to 0.7 with a trigger from 0.7 to 1. A
        // single row has the trigger from 0.7 to 0.9.
        float bottom = below ? 0 : floor_, topY = above ? 1 : top_;
        DocObject& o = add(root.children, tag, tag);
        // The middle of the run across, the bottom of the row down, so the box offsets below are
        // measured up from the cell's bottom. With one unit per tile, cells 2 to 4 of the last row
        // give (3.5, 0).
        o.position = {(float(x) + float(end - x) / 2) * upt_, float(h - 1 - row) * upt_, 0};
        if (!below) {
          DocComponent& fl = component(o, "BoxCollider2D");
          fl.fields.push_back({"size", vec(width, floor_ * upt_), file_});
          fl.fields.push_back({"offset", vec(0, floor_ / 2 * upt_), file_});
        }
        DocComponent& tr = component(o, "BoxCollider2D");
        tr.fields.push_back({"isTrigger", Value(true), file_});
        tr.fields.push_back({"size", vec(width, (topY - bottom) * upt_), file_});
        tr.fields.push_back({"offset", vec(0, (bottom + topY) / 2 * upt_), file_});
        x = end;
      }
    }
    // Pictures: rectangles of one tile (same flips) become one repeated sprite.
    std::vector<bool> drawn(gids.size(), false);
    DocObject* pictures = nullptr;  // "Tiles", made when the layer draws anything
    for (int row = 0; row < h; ++row) {
      for (int x = 0; x < w; ++x) {
        size_t i = size_t(row) * size_t(w) + size_t(x);
        if (drawn[i] || !infos[i] || infos[i]->image.empty()) continue;
        uint32_t g = gids[i];
        const TileInfo& t = *infos[i];
        // Repeating a picture covers the neighbours exactly only when it is the size of a cell;
        // other sizes get one sprite per cell.
        bool fitsCell = t.imageWidth == tw_ && t.imageHeight == th_;
        // Grows to the right as far as it can, then down by whole rows. A row of three alike above
        // a row of two gives a 3 x 1 and a 2 x 1 sprite. Whole gids are compared, flags included,
        // so a flipped neighbour ends the rectangle.
        int rw = 1, rh = 1;
        if (fitsCell) {
          while (x + rw < w && gids[i + size_t(rw)] == g && !drawn[i + size_t(rw)]) ++rw;
          auto rowMatches = [&](int r) {
            for (int k = 0; k < rw; ++k) {
              size_t j = size_t(r) * size_t(w) + size_t(x + k);
              // A cell may already belong to a rectangle begun in a higher row; taking it again
              // would draw it twice.
              if (gids[j] != g || drawn[j]) return false;
            }
            return true;
          };
          while (row + rh < h && rowMatches(row + rh)) ++rh;
        }
        for (int r = 0; r < rh; ++r)
          for (int k = 0; k < rw; ++k) drawn[size_t(row + r) * size_t(w) + size_t(x + k)] = true;
        if (!pictures) pictures = &add(root.children, "Tiles");
        DocObject& o = add(pictures->children, t.name);
        // A joined rectangle is measured in cells, any other picture by its own pixels. The
        // position is the middle of that size, counted from the bottom-left cell: with h 10, row 2
        // and rh 3 the lower edge is at tile 5.
        float sw = fitsCell ? float(rw) * upt_ : ux(t.imageWidth),
              sh = fitsCell ? float(rh) * upt_ : uy(t.imageHeight);
        // Tiled anchors a larger tile picture at the cell's bottom-left corner.
        o.position = {float(x) * upt_ + sw / 2, float(h - row - rh) * upt_ + sh / 2, 0};
        DocComponent& c = component(o, "SpriteRenderer");
        c.fields.push_back({"sprite", Value(t.image), file_});
        c.fields.push_back({"size", vec(sw, sh), file_});
        if (rw > 1 || rh > 1) c.fields.push_back({"tiled", Value(true), file_});
        c.fields.push_back({"sortingOrder", Value(order), file_});
        if (g & kFlipX) c.fields.push_back({"flipX", Value(true), file_});
        if (g & kFlipY) c.fields.push_back({"flipY", Value(true), file_});
      }
    }
  }

  // The terrain pieces of one grid. Runs the physics could not keep apart (shorter than Box2D's
  // linear slop) are merged into their neighbours, and an outline that touches itself at a corner
  // (a gap no wider than a point) is refused; both are reported with the tile where they are.
  void addPieces(DocObject& root, const TileGrid& grid, const std::string& name, const std::string& tag,
                 const std::string& where, int h) {
    constexpr float kShortestRun = 0.005f;  // Box2D's linear slop, world units
    // Names the cell at an outline point given in tiles. Points on the right or top border lie one
    // past the last cell, hence the clamping; y is turned over because rows count from the top.
    auto tileAt = [&](Vec2 p) {
      int x = std::clamp(int(std::floor(p.x)), 0, grid.width - 1);
      int row = h - 1 - std::clamp(int(std::floor(p.y)), 0, h - 1);
      return where + ", tile (" + std::to_string(x) + ", " + std::to_string(row) + ")";
    };
    std::vector<std::vector<Vec2>> loops = traceOutlines(grid);
    // Outline points are whole or half tiles, which floats hold exactly, so they can serve as
    // keys. Testing for exactly 2 reports a corner once, however many outlines meet there.
    std::map<std::pair<float, float>, int> corners;
    for (auto& loop : loops)
      for (Vec2 p : loop)
        if (++corners[{p.x, p.y}] == 2)
          problem(tileAt(p) + ": the outline of " + (tag == "Untagged" ? "the ground" : "'" + tag + "'") +
                  " touches itself at the corner (" + num(p.x) + ", " + num(p.y) +
                  "); open the gap to a whole tile or close it");
    for (auto& loop : loops) {
      std::vector<Vec2> pts;  // world units
      std::vector<Vec2> at;   // the same corners in tiles, for messages
      for (Vec2 p : loop) {
        pts.push_back(p * upt_);
        at.push_back(p);
      }
      // Runs of no length first (their ends are one point), then the short ones.
      for (bool zero : {true, false}) {
        // After a merge `i` stays on the merged point, since its next run may be too short as
        // well. Merging stops once fewer than three points are left.
        for (size_t i = 0; pts.size() >= 3 && i < pts.size();) {
          size_t j = (i + 1) % pts.size();
          float len = (pts[j] - pts[i]).length();
          // A very large unitsPerTile can overflow here. The outline's remaining pieces are given
          // up, as no position could be worked out for them.
          if (!std::isfinite(len)) {
            problem(tileAt(at[i]) +
                    ": the outline reaches beyond the numbers the physics can hold (check "
                    "unitsPerTile)");
            return;
          }
          // At 0.004 units per tile a run one tile long measures 0.004 and is merged, while one of
          // two tiles measures 0.008 and stays.
          if (zero ? len > 0 : len >= kShortestRun) {
            ++i;
            continue;
          }
          problem(tileAt(at[i]) + ": a run of the outline " +
                  (zero ? std::string("has no length") : "is " + num(len) + " units long") +
                  ", shorter than the physics can hold apart (" + num(kShortestRun) +
                  " units); merged into its neighbours (check unitsPerTile)");
          pts[i] = (pts[i] + pts[j]) * 0.5f;
          pts.erase(pts.begin() + std::ptrdiff_t(j));
          at.erase(at.begin() + std::ptrdiff_t(j));
          // On the run that closes the outline `j` is 0, and erasing the first point moves point
          // `i` down by one.
          if (j < i) --i;
        }
      }
      if (pts.size() < 3) continue;
      const size_t n = pts.size();
      for (size_t i = 0; i < n; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n], mid = (a + b) * 0.5f;
        DocObject& o = add(root.children, name, tag);
        o.position = {mid.x, mid.y, 0};
        Value v = Value::array();
        // The run itself with the corner before it and the one after, relative to its middle: a
        // run from (2, 0) to (6, 0) has its own ends at (-2, 0) and (2, 0). On a triangle the
        // outer two are the same corner. The order is that of the outline, solid side on the left,
        // and must be kept for the one-sided collider.
        for (Vec2 p : {pts[(i + n - 1) % n], a, b, pts[(i + 2) % n]}) v.push(vec(p.x - mid.x, p.y - mid.y));
        DocComponent& c = component(o, "EdgeCollider2D");
        c.fields.push_back({"points", std::move(v), file_});
        c.fields.push_back({"oneSided", Value(true), file_});
      }
    }
  }

  // Walks a path through the scene built so far, returning every object on the way.
  std::vector<DocObject*> chain(std::string_view p) {
    // The last entry is the object the path names and those before it are its parents. At each
    // level the first object of that name is taken for good: if it lacks the next step the result
    // is empty, even when a namesake further on has it.
    std::vector<DocObject*> out;
    const DocList* level = &out_;
    while (true) {
      size_t slash = p.find('/');
      std::string_view head = p.substr(0, slash);
      DocObject* found = nullptr;
      for (auto& o : *level)
        if (o->name == head) {
          found = o.get();
          break;
        }
      if (!found) return {};
      out.push_back(found);
      if (slash == std::string_view::npos) return out;
      level = &found->children;
      p = p.substr(slash + 1);
    }
  }

  // An object comes into the scene in one of three ways: as a copy of a prefab, as an existing
  // object found by `place`, or newly made; prefab wins when both are given. An early return
  // leaves it out of byId_ and pending_, so its properties are not applied.
  void readObject(const json& j, DocObject& layer, const std::string& layerPath, Vec2 origin) {
    if (!j.is_object()) return;
    // Name and class first: they make the label of every later message about the object.
    std::string head = file_ + ": an object of layer '" + layerPath + "'";
    int id = get(j, "id", 0, head);
    std::string cls = get(j, "class", std::string(), head);
    if (cls.empty()) cls = get(j, "type", std::string(), head);
    std::string name = get(j, "name", std::string(), head);
    std::string label = file_ + ": object '" + layerPath + "/" + (name.empty() ? cls : name) +
                        "' (Tiled id " + std::to_string(id) + ")";
    double x = get(j, "x", 0.0, label), y = get(j, "y", 0.0, label), w = get(j, "width", 0.0, label),
           h = get(j, "height", 0.0, label);
    double rot = get(j, "rotation", 0.0, label);
    uint32_t gid = uint32_t(get(j, "gid", int64_t(0), label));
    // For points and drawn outlines x and y already are the object's position, so no centre is
    // worked out for them.
    bool shape = j.contains("polygon") || j.contains("polyline") || get(j, "point", false, label);
    // Tiled rotates clockwise (y down) about the object's reference corner; find the centre.
    double cx = 0, cy = 0;
    if (!shape) {
      // Rectangles hang from their top-left corner and tile pictures from their bottom-left one,
      // with y down, hence the two signs. A 32 x 16 rectangle turned by 90 has its centre at (-8,
      // 16) from its corner.
      double dx = w / 2, dy = gid ? -h / 2 : h / 2;
      double r = rot * M_PI / 180;
      cx = dx * std::cos(r) - dy * std::sin(r);
      cy = dx * std::sin(r) + dy * std::cos(r);
    }
    // Relative to the layer's root, which carries the layer's own offset.
    Vec2 pos = world(x + cx, y + cy);
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y)) {
      char xy[64];
      std::snprintf(xy, sizeof xy, ": x %g, y %g", x, y);
      problem(label + xy + " lie past what a float holds in world units");
      pos = {};
    }

    std::string prefab, place;
    for (auto& [pn, p] : properties(j, label)) {
      if (pn == "prefab") {
        if (p->at("value").is_string()) prefab = p->at("value").get<std::string>();
      } else if (pn == "place") {
        if (p->at("value").is_string()) place = p->at("value").get<std::string>();
      }
    }
    DocObject* node = nullptr;
    std::string path;
    if (!prefab.empty()) {
      DocList made;
      if (!r_.instantiate(prefab, label, made)) return;
      if (made.size() != 1) {
        problem(label + ": prefab '" + prefab + "' must have exactly one top object to be placed by the map");
        return;
      }
      // The object stays where it is when its owning pointer moves into the layer, so `node`
      // remains valid.
      node = made.front().get();
      if (!name.empty()) node->name = name;
      node->position = {pos.x, pos.y, node->position.z};
      // Tiled turns clockwise and the scene counter-clockwise. An unturned map object leaves the
      // prefab's own rotation alone.
      if (rot != 0) node->rotation = float(-rot);
      layer.children.push_back(std::move(made.front()));
      path = layerPath + "/" + node->name;
    } else if (!place.empty()) {
      auto nodes = chain(place);
      if (nodes.empty()) {
        problem(label + ": place '" + place + "' names no object of the level prefab or of earlier layers");
        return;
      }
      node = nodes.back();
      // The parents' placement, to turn the map position into the object's local one.
      Affine parent;
      // Stops before the last entry, which is the object being placed. Parents are combined from
      // the outermost inwards: each position goes through the parents above it, angles add up and
      // scales multiply.
      for (size_t k = 0; k + 1 < nodes.size(); ++k) {
        Affine a{nodes[k]->position.xy(), nodes[k]->rotation, {nodes[k]->scale.x, nodes[k]->scale.y}};
        Affine combined;
        combined.pos = parent.apply(a.pos);
        combined.rot = parent.rot + a.rot;
        combined.scale = {parent.scale.x * a.scale.x, parent.scale.y * a.scale.y};
        parent = combined;
      }
      // `origin` is added because the target lies outside this layer. Under a parent at (10, 0)
      // with scale 2, the point (14, 6) becomes the local (2, 3).
      Vec2 local = parent.invert(origin + pos);
      node->position = {local.x, local.y, node->position.z};
      if (rot != 0) node->rotation = float(-rot) - parent.rot;
      path = place;
    } else {
      node = &add(layer.children, name.empty() ? (cls.empty() ? "Object" : cls) : name);
      node->position = {pos.x, pos.y, 0};
      node->rotation = float(-rot);
      path = layerPath + "/" + node->name;
      if (gid) {
        const TileInfo* t = tile(gid, [&] { return label; });
        if (t && !t->image.empty()) {
          DocComponent& c = component(*node, "SpriteRenderer");
          c.fields.push_back({"sprite", Value(t->image), file_});
          // The size drawn in the map and not the picture's own, so a tile object stretched in
          // Tiled stays stretched.
          c.fields.push_back({"size", vec(ux(w), uy(h)), file_});
          if (gid & kFlipX) c.fields.push_back({"flipX", Value(true), file_});
          if (gid & kFlipY) c.fields.push_back({"flipY", Value(true), file_});
        }
      }
      // A drawn outline gives its points to a collider of the object's class.
      if ((cls == "EdgeCollider2D" || cls == "PolygonCollider2D") &&
          (j.contains("polygon") || j.contains("polyline"))) {
        const json& pts = j.contains("polygon") ? j["polygon"] : j["polyline"];
        Value list = Value::array();
        // Points are relative to the object's position, so they need scaling and y turned up but
        // no shift. applyProperties() later finds the component made here and adds the fields to
        // it.
        for (auto& p : pts)
          if (p.is_object()) list.push(vec(ux(get(p, "x", 0.0, label)), -uy(get(p, "y", 0.0, label))));
        DocComponent& c = component(*node, cls);
        c.fields.push_back({"points", std::move(list), file_});
        // A polygon runs back to its first point, a polyline does not.
        if (cls == "EdgeCollider2D" && j.contains("polygon"))
          c.fields.push_back({"loop", Value(true), file_});
      }
    }
    // Only ever switches off, so an object that a prefab has inactive stays that way when visible
    // in the map.
    if (!get(j, "visible", true, label)) node->active = false;
    if (id) byId_[id] = node;
    pending_.push_back({&j, node, cls, path});
  }

  // The objects from the top of the scene down to `node` (empty when it is not in the scene).
  bool lineage(DocList& list, const DocObject* node, std::vector<DocObject*>& out) {
    // Each object goes onto the path before its children are searched and comes off again when
    // `node` is not among them, so a failed search leaves `out` as it was.
    for (auto& o : list) {
      out.push_back(o.get());
      if (o.get() == node || lineage(o->children, node, out)) return true;
      out.pop_back();
    }
    return false;
  }
  Affine worldOf(const std::vector<DocObject*>& line) {
    // Expects the outermost object first, as lineage() gives it. A child at (1, 0) under a parent
    // at (2, 0) turned by 90 ends at (2, 1).
    Affine w;
    for (DocObject* o : line) {
      Affine a{o->position.xy(), o->rotation, {o->scale.x, o->scale.y}};
      Affine c;
      c.pos = w.apply(a.pos);
      c.rot = w.rot + a.rot;
      c.scale = {w.scale.x * a.scale.x, w.scale.y * a.scale.y};
      w = c;
    }
    return w;
  }

  // The object property `parent` moves an object under another map object (Tiled has no
  // hierarchy of its own), keeping where it is in the world: an aim point that turns with a mirror.
  void reparent(const Pending& p) {
    for (auto& [name, prop] : properties(*p.j, file_)) {
      if (name != "parent") continue;
      std::string where = file_ + ": object '" + p.path + "', property 'parent'";
      const json& v = prop->at("value");
      if (get(*prop, "type", std::string("string"), where) != "object" || !v.is_number_integer()) {
        problem(where + ": must be an object property (the map object to hang this one under)");
        return;
      }
      // Tiled stores 0 for an object property that is not set; the object stays where it is.
      if (v.get<int>() == 0) return;
      auto it = byId_.find(v.get<int>());
      if (it == byId_.end()) {
        problem(where + ": refers to Tiled object " + std::to_string(v.get<int>()) +
                ", which is not in the map");
        return;
      }
      DocObject* target = it->second;
      std::vector<DocObject*> mine, theirs;
      if (!lineage(out_, p.node, mine) || !lineage(out_, target, theirs)) return;
      // The path down to the target ends with the target itself, so this catches both an object
      // named as its own parent and one hung under its own descendant. Such a move would cut the
      // whole branch off from the scene.
      if (std::find(theirs.begin(), theirs.end(), p.node) != theirs.end()) {
        problem(where + ": '" + target->name +
                "' is this object or lies under it; a parent cannot be its own child");
        return;
      }
      // Both are worked out before the object is taken from its list, and from the tree as earlier
      // moves left it.
      Affine self = worldOf(mine), above = worldOf(theirs);
      DocList& from = mine.size() > 1 ? mine[mine.size() - 2]->children : out_;
      auto at = std::find_if(from.begin(), from.end(), [&](auto& o) { return o.get() == p.node; });
      // Ownership is taken before the entry is erased; erasing it first would destroy the object
      // and its children.
      std::unique_ptr<DocObject> moved = std::move(*at);
      from.erase(at);
      // Under a target at (3, 0) turned by 90, an object at (3, 2) gets the local position (2, 0)
      // and the rotation -90, and so stays put in the world.
      Vec2 local = above.invert(self.pos);
      // Under a parent scaled to 0 no local scale can restore the old size, so the world scale is
      // kept as it is.
      auto div = [](float a, float b) { return b != 0 ? a / b : a; };
      moved->position = {local.x, local.y, moved->position.z};
      moved->rotation = self.rot - above.rot;
      moved->scale = {div(self.scale.x, above.scale.x), div(self.scale.y, above.scale.y), moved->scale.z};
      target->children.push_back(std::move(moved));
      return;
    }
  }

  void applyProperties(const Pending& p) {
    std::string label = file_ + ": object '" + p.path + "'";
    DocObject& o = *p.node;
    // A class alone, without properties, still gets its component. One that came with the prefab
    // or from a drawn outline is used again.
    if (!p.cls.empty() && !o.component(p.cls)) component(o, p.cls);
    for (auto& [name, prop] : properties(*p.j, label)) {
      if (name == "prefab" || name == "place" || name == "parent") continue;
      const json& v = prop->at("value");
      std::string where = label + ", property '" + name + "'";
      std::string type = get(*prop, "type", std::string("string"), where);
      // Bare names set the object itself. "Door.tag" does not match here and goes on to be the
      // field "tag" of the component Door.
      if (name == "tag" || name == "layer" || name == "active") {
        if (name == "tag" && v.is_string())
          o.tag = v.get<std::string>();
        else if (name == "layer" && v.is_number_integer())
          o.layer = v.get<int>();
        else if (name == "active" && v.is_boolean())
          o.active = v.get<bool>();
        else
          problem(where + ": wrong type (tag: string, layer: int, active: bool)");
        continue;
      }
      std::string cls = p.cls, field = name;
      // Split at the first dot: "Door.speed" sets speed on Door whatever the object's class, and
      // "A.b.c" sets the field "b.c" of A.
      if (auto dot = name.find('.'); dot != std::string::npos) {
        cls = name.substr(0, dot);
        field = name.substr(dot + 1);
      }
      if (cls.empty()) {
        problem(where +
                ": give the object a class (the behaviour the property sets) or name the property "
                "'Class.field'");
        continue;
      }
      Value value;
      // Converted before the component is looked up, so a refused value does not leave a new,
      // empty component behind.
      if (!convert(type, v, value, where)) continue;
      DocComponent* c = o.component(cls);
      if (!c) c = &component(o, cls);
      c->set(field, std::move(value), file_);
    }
  }

  // The type declared in Tiled chooses the conversion and the JSON value must match it; a pair
  // that fits no line falls through to the message at the end. The comma form assigns `out` and
  // returns true in one statement.
  bool convert(const std::string& type, const json& v, Value& out, const std::string& where) {
    if (type == "bool" && v.is_boolean()) return out = Value(v.get<bool>()), true;
    if (type == "int" && v.is_number_integer()) return out = Value(v.get<int64_t>()), true;
    // Takes whole numbers too: a float property of 3 may be written without a decimal point.
    if (type == "float" && v.is_number()) return out = Value(v.get<double>()), true;
    if (type == "string" && v.is_string()) return out = Value(v.get<std::string>()), true;
    if (type == "file" && v.is_string()) {
      std::string path;
      if (!assetPath(dir_, v.get<std::string>(), path)) {
        problem(where + ": file '" + v.get<std::string>() + "' lies outside the assets folder");
        return false;
      }
      return out = Value(path), true;
    }
    if (type == "color" && v.is_string()) {
      std::string s = v.get<std::string>();
      if (s.empty()) return out = Value(), true;
      if (s[0] == '#') s = s.substr(1);
      // Six digits carry no alpha, so it is filled in as opaque: "#ff8000" becomes "ffff8000".
      if (s.size() == 6) s = "ff" + s;
      unsigned long argb = 0;
      try {
        argb = std::stoul(s, nullptr, 16);
      } catch (...) {
        // Text that is not hexadecimal is emptied, so the length check below reports it together
        // with the wrong lengths.
        s.clear();
      }
      if (s.size() != 8) {
        problem(where + ": colour '" + v.get<std::string>() + "' is not #AARRGGBB");
        return false;
      }
      // Alpha comes first in the text but last in the list: "#80ff0000" gives 1, 0, 0 and about
      // 0.502.
      auto ch = [&](int shift) { return Value(double((argb >> shift) & 0xff) / 255.0); };
      return out = Value::array({ch(16), ch(8), ch(0), ch(24)}), true;
    }
    if (type == "object" && v.is_number_integer()) {
      int id = v.get<int>();
      if (id == 0) return out = Value(), true;
      auto it = byId_.find(id);
      if (it == byId_.end()) {
        problem(where + ": refers to Tiled object " + std::to_string(id) + ", which is not in the map");
        return false;
      }
      // A serial picks out the object whatever its name or place in the tree, so namesakes stay
      // distinct and moves by reparent() do not matter. The lookup above needs byId_ complete,
      // which is why conversion waits for the last layer.
      return out = Value::ref(uint64_t(it->second->serial)), true;
    }
    if (type == "class" && v.is_object()) return out = scenejson::toValue(v), true;
    problem(where + ": a " + type + " property with a " + scenejson::typeName(v) + " value is not supported");
    return false;
  }

  SceneReader& r_;
  std::string file_, dir_;
  DocList& out_;
  // Tile size in pixels, then map size in tiles; all positive once read() has passed its checks.
  int tw_ = 0, th_ = 0, mw_ = 0, mh_ = 0;
  // World units per tile, then the hazard floor and hazard top as fractions of a tile.
  float upt_ = 1, floor_ = 0.7f, top_ = 0.9f;
  int tileLayers_ = 0;
  // Must be complete before the first tile() call, since byGid_ keeps misses as well as pointers
  // to the tiles in here.
  std::vector<Tileset> tilesets_;
  std::set<uint32_t> reported_;
  std::unordered_map<uint32_t, const TileInfo*> byGid_;
  // By Tiled id, with prefab copies and placed objects included. Complete only after the last
  // layer; an id of 0 is not entered.
  std::map<int, DocObject*> byId_;
  std::vector<Pending> pending_;
};

}  // namespace

// Adds to `out` and leaves what it added there even when it returns false. A null `pathsFrom`
// means that relative paths start from the map's own folder.
bool readTiledMap(SceneReader& reader, const std::string& file, DocList& out, const std::string* pathsFrom) {
  MapReader m(reader, file, out);
  if (pathsFrom) m.setPathsFrom(*pathsFrom);
  return m.read();
}

}  // namespace engine
