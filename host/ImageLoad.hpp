// Downloaded pictures for the promotion panels. Every link goes through the engine's download
// (web links only, byte cap, timeout, PNG/JPEG only, size cap). A failed download leaves the old
// picture (the download logs why, once); a result for a slot that is gone or was asked again in the
// meantime is dropped, so a slow first answer never overwrites a later one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {
class Image;
}

namespace imageload {

// Fetches `url` for the slot `slot` (any key naming where the picture goes); `done` gets the sprite
// with its pivot at `pivot`, only if this is the slot's latest request and, with an `owner` (an
// object id), while that object lives.
void fetch(uint64_t slot, uint64_t owner, const std::string& url, engine::Vec2 pivot,
           std::function<void(engine::Sprite)> done);
// Fetches `url` into `image` (its sprite); `logLine` is logged when the picture arrives.
void into(engine::Image& image, const std::string& url, engine::Vec2 pivot, std::string logLine);

}  // namespace imageload
