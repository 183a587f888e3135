// Promotion profiles set in the scene: a promoted game's store package id and its icon. One record
// type per list kind (Obj: vertical list, Obj1: horizontal list, Obj2: the exit dialog's game).
// In a scene file: {"_package": "com.example.game", "_sprite": "art/ui/icon.png"}.
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/Registry.hpp"
#include "engine/render/Sprite.hpp"

struct PromoProfile {
  std::string _package;
  engine::Sprite _sprite;
};
struct Obj : PromoProfile {};
struct Obj1 : PromoProfile {};
struct Obj2 : PromoProfile {};

namespace engine {
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_base_of_v<PromoProfile, T>>> {
  static constexpr FieldType type = FieldType::Struct;
  static Value get(const T& p) {
    return Value::object({{"_package", Value(p._package)}, {"_sprite", FieldTraits<Sprite>::get(p._sprite)}});
  }
  static bool set(T& out, const Value& v, std::string& e) {
    if (v.kind() != Value::Kind::Object) return e = "expected a profile {_package, _sprite}", false;
    T p;
    for (auto& [key, item] : v.members()) {
      if (key == "_package") {
        if (!FieldTraits<std::string>::set(p._package, item, e)) return e = "_package: " + e, false;
      } else if (key == "_sprite") {
        if (!FieldTraits<Sprite>::set(p._sprite, item, e)) return e = "_sprite: " + e, false;
      } else {
        return e = "unknown profile field '" + key + "' (use _package, _sprite)", false;
      }
    }
    out = std::move(p);
    return true;
  }
};
}  // namespace engine
