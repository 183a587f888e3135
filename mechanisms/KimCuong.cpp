#include "mechanisms/KimCuong.hpp"

#include "engine/core/Registry.hpp"

// First cut: the interface only.
void KimCuong::start() {}
void KimCuong::onTriggerEnter2D(engine::Collider2D&) {}

engine::ClassInfo KimCuong::describe() {
  return engine::ClassBuilder<KimCuong>("KimCuong").field("index", &KimCuong::index).build();
}
