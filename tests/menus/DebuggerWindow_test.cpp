// The log console: its geometry from the screen, opening on a line or the menu key, "X" clearing
// it, the content area that only grows, and the bound on what it keeps.
#include "menus/DebuggerWindow.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/GameRegistry.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/gui/Gui.hpp"
#include "engine/render/Renderers.hpp"

using namespace engine;

namespace {

// The renderer is made only by tests that draw. TearDown runs before the world member is
// destroyed, so the GUI shuts down while the consoles still exist, then the renderer goes, and
// last the surface it draws into. Screen size and input are global and are put back for the next
// test.
class Console : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    game::registerAllClasses();
  }
  void TearDown() override {
    if (renderer) {
      gui::shutdown();
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(surface);
    }
    Screen::setSize(1280, 720);
    Input::reset();
    setLogToStderr(true);
  }
  // The object is inactive while the component is added, so AutoShow and TextStyle are in place
  // before activation starts it. The geometry is ready on return without a frame, so a test that
  // needs a certain screen size sets it before this call.
  DebuggerWindow& console(bool autoShow = true) {
    GameObject& g = w.createObject("Console");
    g.setActive(false);
    auto& d = g.addComponent<DebuggerWindow>();
    d.AutoShow = autoShow;
    d.TextStyle = gui::TextStyle{};
    g.setActive(true);
    return d;
  }
  // A GUI pass on a headless screen of the current size.
  void draw() {
    // The surface takes the screen size at the first draw and keeps it, so the size must be set
    // before that.
    if (!renderer) {
      surface =
          SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32, SDL_PIXELFORMAT_ARGB8888);
      renderer = SDL_CreateSoftwareRenderer(surface);
    }
    gui::render(renderer);
  }
  // SDL_Event is a union, so a motion event's coordinates are written through its own member after
  // the button fields.
  void mouse(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(x);
    e.button.y = int(y);
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = int(x);
      e.motion.y = int(y);
    }
    gui::processSdlEvent(&e);
  }
  // CloseButton is relative to the window, hence the added Position. Each event gets its own GUI
  // pass, so that hover, press and release are seen one after another as a click.
  void clickX(const DebuggerWindow& d) {
    float x = d.Position.x + d.CloseButton.w / 2, y = d.Position.y + d.CloseButton.h / 2;
    mouse(SDL_MOUSEMOTION, x, y);
    draw();
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    draw();
    mouse(SDL_MOUSEBUTTONUP, x, y);
    draw();
  }

  World w;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

}  // namespace

TEST_F(Console, GeometryComesFromTheScreenInWholePixels) {
  struct Case {
    int w, h;
    gui::Rect position, close, scroll;
  };
  // The window starts at half the screen, is 10 narrower than the screen and half as high; the
  // button is a tenth of that each way. For 1281 x 721, 640.5 becomes 640, the width is 1271, the
  // button 127 x 36, and 360 - 36 = 324 is left for the scroll view.
  const Case cases[] = {
      {1080, 1920, {540, 960, 1070, 960}, {0, 0, 107, 96}, {0, 96, 1070, 864}},
      {1281, 721, {640, 360, 1271, 360}, {0, 0, 127, 36}, {0, 36, 1271, 324}},
  };
  for (auto& c : cases) {
    Screen::setSize(c.w, c.h);
    DebuggerWindow& d = console();
    EXPECT_EQ(d.Position, c.position) << c.w << "x" << c.h;
    EXPECT_EQ(d.CloseButton, c.close);
    EXPECT_EQ(d.ScrollView, c.scroll);
    EXPECT_EQ(d.RectView, (gui::Rect{0, 0, c.scroll.w, c.scroll.h}));
    EXPECT_EQ(d.ScrollPos, (Vec2{0, 0}));
    EXPECT_FALSE(d.ShowWindow);
  }
}

// A console that does not open by itself still collects lines. Logging acts at once, while the key
// is only noticed in a frame.
TEST_F(Console, OpensOnALineOrTheMenuKey) {
  DebuggerWindow& quiet = console(false);
  DebuggerWindow& eager = console(true);
  log("first line");
  EXPECT_TRUE(eager.ShowWindow);
  EXPECT_FALSE(quiet.ShowWindow);
  EXPECT_EQ(quiet.Log(), "first line\n");
  Input::keyEvent(Key::Menu, true);
  w.frame(1.f / 60);
  EXPECT_TRUE(quiet.ShowWindow);
}

TEST_F(Console, CloseClearsAndTheNextLineOpensItWithThatLineAlone) {
  Screen::setSize(800, 600);
  DebuggerWindow& d = console();
  log("one");
  log("two");
  draw();
  clickX(d);
  EXPECT_FALSE(d.ShowWindow);
  EXPECT_EQ(d.Log(), "");
  log("three");
  EXPECT_TRUE(d.ShowWindow);
  EXPECT_EQ(d.Log(), "three\n");
}

// The long line forces the width and the 80 lines the height. Drawing the emptied console must not
// shrink the area again.
TEST_F(Console, ContentAreaGrowsForALongLineAndKeepsItsSize) {
  Screen::setSize(800, 600);
  DebuggerWindow& d = console();
  const gui::Rect start = d.RectView;
  log(std::string(400, 'W'));
  for (int i = 0; i < 80; ++i) log("line " + std::to_string(i));
  draw();
  EXPECT_GT(d.RectView.w, start.w);
  EXPECT_GT(d.RectView.h, start.h);
  const gui::Rect grown = d.RectView;
  clickX(d);
  EXPECT_EQ(d.Log(), "");
  draw();
  EXPECT_EQ(d.RectView, grown);
}

// Of 2500 lines the first 500 are dropped. Each long line takes 1 + 1023 + 1 = 1025 bytes with its
// newline, and only whole lines go, so less than one line's worth of the byte bound stays unused.
TEST_F(Console, KeepsTheLastLinesWholeWithinItsBound) {
  DebuggerWindow& d = console();
  for (int i = 0; i < 2500; ++i) log("line " + std::to_string(i));
  EXPECT_EQ(d.lineCount(), DebuggerWindow::kMaxLines);
  EXPECT_EQ(d.Log().substr(0, 10), "line 500\nl");
  // Long lines: the byte bound holds first, and the text still starts at a line.
  const std::string long1k(1023, 'x');
  for (int i = 0; i < 100; ++i) log(std::to_string(i % 10) + long1k);
  EXPECT_LE(d.Log().size(), DebuggerWindow::kMaxBytes);
  EXPECT_GT(d.Log().size(), DebuggerWindow::kMaxBytes - 1025);
  EXPECT_EQ(d.Log().substr(1, 1023), long1k);
  EXPECT_EQ(d.Log().back(), '\n');
  // One line above the bound keeps its beginning.
  log("y" + std::string(DebuggerWindow::kMaxBytes * 2, 'z'));
  EXPECT_EQ(d.lineCount(), 1u);
  EXPECT_LE(d.Log().size(), DebuggerWindow::kMaxBytes);
  EXPECT_EQ(d.Log().front(), 'y');
}

// Destruction takes effect in the frame, after which d must not be used. The Ref proves the
// console is gone, without which the later log call would show nothing.
TEST_F(Console, StopsListeningWhenDestroyed) {
  DebuggerWindow& d = console();
  Ref<DebuggerWindow> alive(&d);
  w.destroy(d.gameObject());
  w.frame(1.f / 60);
  ASSERT_FALSE(alive.get());
  log("after");  // would reach a freed console if it were still registered
  draw();
  SUCCEED();
}

// Used as a format string, this text would read arguments that do not exist, and %n would even
// write through one.
TEST_F(Console, HostTextIsShownAsItIs) {
  DebuggerWindow& d = console();
  log("%s%n%d {host} 100%");
  draw();
  EXPECT_EQ(d.Log(), "%s%n%d {host} 100%\n");
}
