// The immediate-mode GUI: windows, buttons, scroll views and labels drawn over the game, for tools
// such as the on-screen log console. Built on Dear ImGui, whose headers stay inside the engine.
//
// Drawing happens in GUI passes: a behaviour registers a pass (usually in awake()) and removes it in
// onDestroy(); once a frame the front end calls render(), which runs every pass in registration
// order between the GUI's frame begin and end and draws the result. The widget calls below are
// valid only inside a pass (outside one they are logged once and do nothing). Coordinates are
// screen pixels with the origin at the top left; inside a window they are relative to the window's
// top-left corner, inside a scroll view relative to the scrolled content. Game thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/core/Registry.hpp"

namespace engine::gui {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

struct TextStyle {
  Color color{1, 1, 1, 1};
  float fontSize = 0;     // pixels; 0 = the GUI's base size
  bool wordWrap = false;  // wrap at the label's width
};

// Registers a GUI pass; returns its id for removePass. Passes may add or remove passes.
int addPass(std::function<void()> draw);
void removePass(int id);

// Begins a draggable window with no title bar at `rect` (screen pixels). On return `rect` holds the
// window's current place, moved if the user dragged it: store it and hand it back next frame (a
// changed rectangle moves the window). Always pair with endWindow(). `id` tells windows apart.
void beginWindow(int id, Rect& rect);
void endWindow();
// A push button at `r` (window coordinates); true in the frame it is clicked.
bool button(const Rect& r, const std::string& label);
// A scroll view showing `view` (window coordinates) of content of size `contentSize`, scrolled by
// `scroll` (a changed value scrolls it). Pair with endScrollView(), which returns the scroll offset
// after the user's scrolling.
void beginScrollView(const Rect& view, Vec2 scroll, Vec2 contentSize);
Vec2 endScrollView();
// Text at `r`, clipped to it.
void label(const Rect& r, std::string_view text, const TextStyle& style = {});
// Size in pixels of `text` drawn in `style` (width of its widest line, height of all its lines);
// wrapWidth > 0 wraps at that width. Callable at any time.
Vec2 measureText(const std::string& text, const TextStyle& style = {}, float wrapWidth = 0);

// ---- front-end hooks ----
// Feeds one SDL_Event (passed as `const SDL_Event*`); true when the GUI wants it (the pointer is over
// a GUI window), so the game's own UI should ignore it.
bool processSdlEvent(const void* sdlEvent);
// Runs the passes and draws them with the SDL_Renderer (passed as `SDL_Renderer*`), on top of what
// it holds. Call once a frame, after the game is drawn and before presenting. Does nothing while no
// pass is registered.
void render(void* sdlRenderer);
// The pointer was over a GUI window in the last rendered frame.
bool wantsPointer();
// Releases what the GUI holds of the renderer; call before destroying the renderer passed to
// render(). The next render() sets the GUI up again (the font stays loaded).
void shutdown();

// The font file (TrueType or collection, face 0) and base pixel size; takes effect before the first
// render() or measureText(). Default: the asset folder's fonts/wqy-microhei.ttc, else the system's
// WenQuanYi Micro Hei, else the GUI's built-in Latin font; 28 px.
void setFont(const std::string& file, float pixelSize);

}  // namespace engine::gui
