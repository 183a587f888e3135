/*
 * Runs the GUI without a display and judges it by the pixels it leaves, the rectangles and offsets
 * it hands back, and the lines it logs. A test registers a pass, feeds SDL mouse events through
 * gui::processSdlEvent, and calls frame(), which clears the surface to magenta and draws the GUI
 * over it. Input takes effect in a later render, so the tests alternate events and frames. The
 * fixture owns the surface, the renderer, the passes and the log receiver.
 */
#include "engine/gui/Gui.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"

using namespace engine;

namespace {

// A headless screen: the software renderer drawing into a memory surface.
class GuiTest : public ::testing::Test {
 protected:
  static constexpr int W = 480, H = 320;
  void SetUp() override {
    setLogToStderr(false);
    logId = addLogReceiver([this](std::string_view l) { logs.emplace_back(l); });
    surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(surface);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
  }
  // The passes go before the GUI shuts down, and the renderer goes before the surface it draws
  // into.
  void TearDown() override {
    for (int id : passes) gui::removePass(id);
    gui::shutdown();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    removeLogReceiver(logId);
  }
  void pass(std::function<void()> f) { passes.push_back(gui::addPass(std::move(f))); }
  // One frame: a magenta game picture, then the GUI on top.
  void frame() {
    SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
    SDL_RenderClear(renderer);
    gui::render(renderer);
    SDL_RenderFlush(renderer);  // the renderer batches; the surface is read straight after
  }
  Uint32 pixel(int x, int y) const {
    // SDL gives pitch in bytes, while the index counts 4-byte pixels.
    return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
  }
  // Opaque magenta in ARGB, the colour frame() clears to. The two must change together.
  bool isBackground(int x, int y) const { return pixel(x, y) == 0xFFFF00FFu; }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    gui::processSdlEvent(&e);
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::vector<int> passes;
  std::vector<std::string> logs;
  int logId = 0;
};

TEST_F(GuiTest, WindowButtonAndLabelDrawOverTheGameAndATapClicks) {
  gui::Rect win{100, 50, 300, 200};
  int clicks = 0;
  // The lambda holds references to locals of the test and stays registered until TearDown, so no
  // frame may be rendered in between.
  pass([&] {
    gui::beginWindow(7, win);
    if (gui::button({0, 0, 40, 30}, "X")) ++clicks;
    gui::label({10, 60, 280, 40}, "Hello 你好", {.color = {1, 1, 0, 1}, .fontSize = 32});
    gui::endWindow();
  });
  frame();
  EXPECT_TRUE(isBackground(50, 50)) << "outside the window the game shows";
  EXPECT_FALSE(isBackground(250, 200)) << "the window covers its rectangle";
  int yellow = 0;
  // The label's rectangle is relative to the window: 100 + 10 and 50 + 60 put it at (110, 110),
  // and 280 x 40 takes it to (390, 150).
  for (int y = 110; y < 150; ++y)
    for (int x = 110; x < 390; ++x) {
      Uint32 p = pixel(x, y);
      if (((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) > 150 && (p & 0xFF) < 100) ++yellow;
    }
  EXPECT_GT(yellow, 50) << "the label is drawn in its colour";

  // A tap shorter than a frame: down and up arrive before the next render.
  mouse(SDL_MOUSEMOTION, 120, 65);
  // The button covers x 100..140 and y 50..80 on screen, so (120, 65) is inside it.
  mouse(SDL_MOUSEBUTTONDOWN, 120, 65);
  mouse(SDL_MOUSEBUTTONUP, 120, 65);
  frame();
  frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(gui::wantsPointer()) << "the pointer is over the window";
  // A further frame without events must not count the same tap again.
  frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(GuiTest, DraggedWindowReportsItsNewPlaceAndCallerCanMoveIt) {
  gui::Rect win{100, 50, 200, 150};
  pass([&] {
    gui::beginWindow(1, win);
    gui::endWindow();
  });
  frame();
  mouse(SDL_MOUSEMOTION, 200, 150);
  mouse(SDL_MOUSEBUTTONDOWN, 200, 150);
  frame();
  for (int i = 1; i <= 4; ++i) {
    // Four steps of 10 left and 5 down move the window by (-40, 20), from (100, 50) to (60, 70).
    mouse(SDL_MOUSEMOTION, 200 - 10 * i, 150 + 5 * i);
    frame();
  }
  mouse(SDL_MOUSEBUTTONUP, 160, 170);
  frame();
  EXPECT_EQ(win, (gui::Rect{60, 70, 200, 150}));
  win.x = 10;
  frame();
  EXPECT_EQ(win.x, 10) << "a rectangle changed by the caller moves the window";
  frame();
  // This point is inside the window only after the move to x = 10; with its left edge still at 60
  // the game would show here.
  EXPECT_FALSE(isBackground(15, 75));
}

TEST_F(GuiTest, ScrollViewReportsScrollingAndHonoursTheCallersOffset) {
  gui::Rect win{0, 0, 300, 200};
  Vec2 scroll{};
  pass([&] {
    gui::beginWindow(2, win);
    gui::beginScrollView({0, 20, 300, 180}, scroll, {300, 2000});
    gui::label({0, 0, 300, 2000}, "top\nmore\nlines");
    // The offset makes a round trip: it is passed to beginScrollView, and the value returned here
    // is passed in again next frame.
    scroll = gui::endScrollView();
    gui::endWindow();
  });
  frame();
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -3;
  // Puts the pointer over the view before the wheel turns.
  mouse(SDL_MOUSEMOTION, 150, 100);
  frame();
  gui::processSdlEvent(&wheel);
  frame();
  frame();
  EXPECT_GT(scroll.y, 0) << "the wheel scrolls the view";
  scroll = {0, 500};
  frame();
  frame();
  EXPECT_FLOAT_EQ(scroll.y, 500);
}

TEST_F(GuiTest, MisuseIsLoggedAndDoesNotBreakTheFrame) {
  gui::Rect win{0, 0, 100, 100};
  gui::button({0, 0, 10, 10}, "outside");   // not in a pass
  pass([&] { gui::beginWindow(3, win); });  // forgets endWindow
  frame();
  frame();
  // At least two, since the faulty pass runs in both frames. The assert also keeps the indexing
  // below in range.
  ASSERT_GE(logs.size(), 2u);
  EXPECT_NE(logs[0].find("outside a GUI pass"), std::string::npos) << logs[0];
  EXPECT_NE(logs[1].find("left a window"), std::string::npos) << logs[1];
}

TEST_F(GuiTest, MeasureTextUsesTheChineseFontAndTheStyleSize) {
  Vec2 one = gui::measureText("abc", {.fontSize = 20});
  Vec2 two = gui::measureText("abc\nlonger line", {.fontSize = 20});
  Vec2 big = gui::measureText("abc", {.fontSize = 40});
  EXPECT_NEAR(two.y, 2 * one.y, 0.5f);
  EXPECT_GT(two.x, one.x) << "width of the widest line";
  EXPECT_NEAR(big.x, 2 * one.x, 1.f);
  Vec2 han = gui::measureText("中", {.fontSize = 20});
  Vec2 fallback = gui::measureText("?", {.fontSize = 20});
  EXPECT_GT(han.x, 1.5f * fallback.x) << "a full-width glyph, not the fallback mark";
  // At a wrap width of 60 the text must need more than two lines.
  EXPECT_GT(gui::measureText("a long line to wrap around", {.fontSize = 20}, 60).y, 2 * one.y);
}

}  // namespace
