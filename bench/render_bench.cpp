// Cost of drawing one frame with the software renderer (the headless path tests and golden images
// use): N sprites (the argument, 50 to 2,000; 200 is a busy level), 4 textured lines, 30 texts and
// 40 UI elements at 1280 x 720.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/front/FrontEnd.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Ui.hpp"

using namespace engine;

namespace {

// The world is declared before the front end built on it, so destruction runs the other way and
// the front end goes first.
struct BusyScene {
  World w;
  std::unique_ptr<FrontEnd> fe;
  // Not owned: points at the text of element 0, which lives in the world.
  Text* counter = nullptr;

  explicit BusyScene(int sprites) {
    // Must be set before the front end is created; the final 1 replaces a value already in the
    // environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setLogToStderr(false);
    fe = FrontEnd::create(w, {.headless = true, .width = 1280, .height = 720});
    GameObject& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    // Half the view height: 7.2 units by 12.8 at 16:9, which the sprite position ranges below fill
    // exactly.
    cam.addComponent<Camera>().orthographicSize = 3.6f;
    const char* art[] = {"art/sample/flame.png", "art/sample/frost.png", "art/sample/gem.png",
                         "art/sample/ground.png", "art/sample/link.png"};
    // A fixed seed gives the same layout on every run, so timings compare; adding or reordering
    // random calls changes the scene.
    w.seed(7);
    for (int i = 0; i < sprites; ++i) {
      GameObject& g = w.createObject("Sprite");
      g.transform().setPosition({w.randomRange(-6.4f, 6.4f), w.randomRange(-3.6f, 3.6f), 0});
      if (i % 4 == 0) g.transform().setRotation(w.randomRange(0, 360));
      SpriteRenderer& s = g.addComponent<SpriteRenderer>();
      s.sprite = Resources::loadSprite(art[i % 5]);
      // Orders cycle by 3 and images by 5, so 15 sprites cover every pairing.
      s.sortingOrder = i % 3;
      if (i % 10 == 0) {  // some ground strips and chains
        s.tiled = true;
        s.size = {2, 1};
      }
    }
    for (int i = 0; i < 4; ++i) {
      LineRenderer& l = w.createObject("Beam").addComponent<LineRenderer>();
      float y = -3 + 2 * float(i);
      l.setPositions({{-6, y, 0}, {0, y + 0.8f, 0}, {3, y - 0.5f, 0}, {6, y, 0}});
      l.width = 0.15f;
      l.texture = Resources::loadSprite("art/sample/beam.png");
    }
    GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<Canvas>();
    for (int i = 0; i < 40; ++i) {
      GameObject& g = w.createObject("Element", &canvas);
      auto& rt = g.addComponent<RectTransform>();
      // Ten columns by four rows; the integer division picks the row before the cast. Element 39
      // is column 9, row 3, at (520, 150).
      rt.anchoredPosition = {-560 + float(i % 10) * 120, -300 + float(i / 10) * 150};
      rt.sizeDelta = {100, 60};
      Image& img = g.addComponent<Image>();
      if (i % 2)
        img.sprite = Resources::loadSprite("art/sample/button.png");
      else
        img.color = {0.2f, 0.3f, 0.5f, 0.8f};
      if (i % 4 == 0) g.addComponent<Button>();
      if (i < 30) {
        GameObject& t = w.createObject("Label", &g);
        t.addComponent<RectTransform>().sizeDelta = {100, 60};
        Text& text = t.addComponent<Text>();
        // Odd elements get Chinese text and even ones Latin, so both scripts are drawn: 0 gives
        // "Level 1", 1 gives "第2关".
        text.text = i % 2 ? "第" + std::to_string(i + 1) + "关" : "Level " + std::to_string(i + 1);
        text.fontSize = 24;
        if (i == 0) counter = &text;
      }
    }
  }
};

void BM_RenderFrame(benchmark::State& state) {
  BusyScene s(int(state.range(0)));
  s.fe->render();  // textures and labels made once, as in a running game
  for (auto _ : state) s.fe->render();
}
BENCHMARK(BM_RenderFrame)->Arg(50)->Arg(200)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// As above with one label changing every frame (a timer or a counter).
void BM_RenderFrameChangingText(benchmark::State& state) {
  BusyScene s(int(state.range(0)));
  s.fe->render();
  int n = 0;
  for (auto _ : state) {
    // The number differs on every pass, so this label's text never repeats while the other 29 stay
    // constant.
    s.counter->text = std::to_string(n++);
    s.fe->render();
  }
}
// Same sprite count as the 200 case above, so the difference between the two is the cost of the
// changing label.
BENCHMARK(BM_RenderFrameChangingText)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
