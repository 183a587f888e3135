/*
 * Downloads a picture and passes it on only while it is still wanted. fetch() numbers each request
 * and keeps the newest number per slot, then checks number and owner when the answer comes. into()
 * uses the image's own id as slot and owner, so requests for one image compete.
 */
#include "host/ImageLoad.hpp"

#include <map>
#include <memory>

#include "engine/core/Log.hpp"
#include "engine/net/Net.hpp"
#include "engine/ui/Ui.hpp"

namespace imageload {
namespace {

// Latest request number per slot; older answers are stale.
std::map<uint64_t, uint64_t>& latest() {
  static std::map<uint64_t, uint64_t> m;
  return m;
}

}  // namespace

void fetch(uint64_t slot, uint64_t owner, const std::string& url, engine::Vec2 pivot,
           std::function<void(engine::Sprite)> done) {
  static uint64_t next = 1;
  const uint64_t ticket = next++;
  latest()[slot] = ticket;
  engine::net::downloadImage(
      url, [slot, owner, ticket, pivot, done = std::move(done)](engine::Sprite s, const std::string&) {
        auto it = latest().find(slot);
        // With requests 4 and 5 on one slot the map holds 5: answer 4 stops here and leaves the
        // entry for 5.
        if (it == latest().end() || it->second != ticket) return;
        latest().erase(it);
        engine::Object* o = owner ? engine::Object::byId(owner) : nullptr;
        if (!s || (owner && (!o || o->destroyPending()))) return;
        // The pivot goes on a copy, so the downloaded sprite itself stays unchanged.
        auto placed = std::make_shared<engine::SpriteData>(*s);
        placed->pivot = pivot;
        done(placed);
      });
}

void into(engine::Image& image, const std::string& url, engine::Vec2 pivot, std::string logLine) {
  engine::Ref<engine::Image> target(&image);
  fetch(image.id(), image.id(), url, pivot, [target, logLine = std::move(logLine)](engine::Sprite s) {
    engine::Image* img = target.get();
    if (!img) return;
    if (!logLine.empty()) engine::log(logLine);
    img->sprite = s;
  });
}

}  // namespace imageload
