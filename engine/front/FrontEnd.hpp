// The drawn front end: a window (or a headless surface), input from keyboard, mouse, touch and a
// game controller, and drawing of the world's sprites, lines and canvases.
//
// How the runner drives it, once per frame:
//
//   auto fe = engine::FrontEnd::create(world, {.headless = false});   // nullptr: logged, give up
//   while (fe->pollEvents() && !world.quitRequested()) {               // input -> Input, EventSystem
//     world.frame(dt);                                                 // UI events reach elements here
//     fe->render();                                                    // draw (and present)
//   }
//   fe->screenshot("out.png");                                         // any time; draws the frame
//
// Headless (tests, CI, golden images): SDL_VIDEODRIVER=dummy is set unless a driver is already
// chosen, frames are drawn by SDL's software renderer onto a memory surface of width x height, and
// screenshots are byte-identical from run to run. Windowed: a resizable landscape window; the
// screen size (Screen::width/height) follows the window's drawable size every frame. F11 toggles
// fullscreen. Keys: arrows, Space, Escape (and the Android back key), W, L, Menu (the menu or
// application key, or F1), A, D, S, Return, Tab, F11. A game controller steers with the d-pad or
// left stick (Left/Right); A = Up (jump), B or Back = Escape, Y = Tab (swap), X = Space. The mouse is
// pointer 0; touch fingers are pointers 1, 2, ... Going to the background (or minimising) calls
// World::applicationPause(true) and releases every pointer; coming back calls it with false.
// One front end per world; it must be destroyed before its world. It adds the world's UI system
// (pointer delivery) if the world has none yet. For a quick look without game scenes,
// engine/front/SampleScene.hpp builds a small scene of sprites, a beam, texts and buttons.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

struct FrontEndOptions {
  bool headless = false;
  int width = 1280, height = 720;  // window (or surface) size in pixels
  bool fullscreen = false;
  std::string title = "Kindlefrost";
  // Draw what the physics steps move between its last two step poses, so motion is smooth at any
  // frame rate (World::setKeepStepMotion). Off: everything is drawn at its stepped pose, as the
  // runner's headless screenshots are (they check logic).
  bool smoothMotion = true;
};

// The pixels of a drawn frame, RGBA8, rows top to bottom.
struct FrameCapture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // (r, g, b, a) of one pixel; zeros outside the frame.
  std::array<unsigned char, 4> at(int x, int y) const;
};

class FrontEnd {
 public:
  // Opens the window (or surface) and renderer; nullptr with a logged reason when it cannot.
  static std::unique_ptr<FrontEnd> create(World& world, FrontEndOptions options);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // Reads every pending event and feeds it to Input and EventSystem; false once the window was
  // closed (or the system asked the app to quit). Call before World::frame.
  bool pollEvents();
  // Draws the world and its UI for the current screen size (and shows it when windowed).
  void render();
  // Draws the frame and writes it as a PNG; false (logged) when the file cannot be written.
  bool screenshot(const std::string& pngPath);
  // Draws the frame and returns its pixels (tests, golden checks).
  FrameCapture capture();

  bool headless() const;
  // Presenting waits for the display (the renderer has vsync).
  bool vsync() const;
  // Current drawing size in pixels.
  int width() const;
  int height() const;
  void setFullscreen(bool on);

 private:
  struct Impl;
  explicit FrontEnd(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
