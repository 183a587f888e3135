/*
 * Keeps one shared screen size, 1280x720 until set, with neither side ever below 1.
 */
#include <algorithm>

#include "engine/render/Renderers.hpp"

namespace engine {
namespace {
int screenW = 1280, screenH = 720;
}

int Screen::width() {
  return screenW;
}
int Screen::height() {
  return screenH;
}
void Screen::setSize(int w, int h) {
  screenW = std::max(w, 1);
  screenH = std::max(h, 1);
}

}  // namespace engine
