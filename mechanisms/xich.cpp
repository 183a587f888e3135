/*
 * Steps the height of a chain's image and of its capsule collider once per update while the shared
 * flag len is set, in the direction xichlen chooses. When the image reaches its limit, both
 * heights are set to their end values and len is cleared, which stops every chain. Both components
 * come from the chain's own object in start(), and update() changes nothing while either is
 * missing.
 */
#include "mechanisms/xich.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "mechanisms/SceneRules.hpp"

void xich::start() {
  sr = gameObject().getComponent<engine::SpriteRenderer>();
  col = gameObject().getComponent<engine::CapsuleCollider2D>();
  // len is static, so a chain that starts also stops those already moving.
  len = false;
}

void xich::update() {
  engine::SpriteRenderer* image = need(sr, "sr", "add a SpriteRenderer to the chain");
  engine::CapsuleCollider2D* capsule = need(col, "col", "add a CapsuleCollider2D to the chain");
  if (!image || !capsule) return;
  float h = image->size.y, c = capsule->size().y;
  if (!len) return;
  // The collider steps twice as fast as the image, so it reaches its own limit first; there it
  // waits (drawn past it, a shortening chain's collider would turn inside out) until the image
  // reaches the stop.
  if (xichlen) {
    // From full length the image needs about 930 steps, (5 - 0.35) / 0.005, and the collider about
    // 720, (8.2 - 1) / 0.01, so the collider waits for some 210.
    h -= kImageStep;
    if (h <= kShortImage) {
      h = kShortImage;
      c = kShortCollider;
      // Chains updated later in the same frame already see false and do not take this step.
      len = false;
    } else {
      c = std::max(c - kColliderStep, kShortCollider);
    }
  } else {
    h += kImageStep;
    if (h >= kLongImage) {
      h = kLongImage;
      c = kLongCollider;
      len = false;
    } else {
      c = std::min(c + kColliderStep, kLongCollider);
    }
  }
  image->size = {image->size.x, h};
  capsule->setSize({capsule->size().x, c});
}

namespace {

bool within(float v, float lo, float hi) {
  return v >= lo && v <= hi;
}

}  // namespace

engine::ClassInfo xich::describe() {
  return engine::ClassBuilder<xich>("xich")
      .field("sr", &xich::sr)
      .field("col", &xich::col)
      .field("xichlen", &xich::xichlen)
      .staticField("len", &xich::len)
      .check([](const xich& c, std::string& field, std::string& error) {
        const auto* image = c.gameObject().getComponent<engine::SpriteRenderer>();
        const auto* capsule = c.gameObject().getComponent<engine::CapsuleCollider2D>();
        // The size rules pass on a null pointer, so a missing component is reported by its own
        // rule and is not read through.
        return mech::SceneRules("xich", field, error)
            .rule(image != nullptr, "sr", "the chain needs a SpriteRenderer on its own object (its image)")
            .rule(capsule != nullptr, "col",
                  "the chain needs a CapsuleCollider2D on its own object (its collider)")
            .rule(!image || (image->size.x > 0 && within(image->size.y, kShortImage, kLongImage)), "sr",
                  "the image needs an explicit size (SpriteRenderer.size) with a positive width and a "
                  "height from 0.35 to 5")
            .rule(!capsule || within(capsule->size().y, kShortCollider, kLongCollider), "col",
                  "the capsule's height (CapsuleCollider2D.size) must be from 1 to 8.2")
            .ok();
      })
      .build();
}
