/*
 * Turns SDL events into the engine's key, pointer and UI calls, and draws the world either to a
 * window or to a memory surface. Creation opens SDL, then the window or surface, the renderer, and
 * the texture cache and painters that draw through it; teardown goes the other way. Each turn,
 * events are drained first, so the world's next frame sees the new input, and drawing follows.
 * Keyboard, controller buttons and stick share one table of hold bits per key, while touches go
 * through a map from finger to pointer number. Rendering, capture and screenshots all use the same
 * drawing routine, so each of them counts as a drawn frame.
 */
#include "engine/front/FrontEnd.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <map>

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/front/HostOverlay.hpp"
#include "engine/gui/Gui.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/render/WorldPainter.hpp"
#include "engine/ui/UiPainter.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {

// Key::Count stands for "no key": hold() drops it, so unmapped keys need no check at the call.
Key keyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_w:
      return Key::W;
    case SDLK_l:
      return Key::L;
    case SDLK_MENU:
    case SDLK_APPLICATION:
    case SDLK_F1:
      return Key::Menu;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_a:
      return Key::A;
    case SDLK_d:
      return Key::D;
    case SDLK_s:
      return Key::S;
    case SDLK_F11:
      return Key::F11;
    case SDLK_TAB:
      return Key::Tab;
    default:
      return Key::Count;
  }
}

Key padKeyOf(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      return Key::Escape;
    case SDL_CONTROLLER_BUTTON_Y:
      return Key::Tab;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::Space;
    default:
      return Key::Count;
  }
}

// Which inputs hold a key: bit 0 the keyboard, bits 1..29 controller buttons, 30/31 the stick.
constexpr Uint32 kKeyboard = 1u;
constexpr Uint32 kStickLeft = 1u << 30, kStickRight = 1u << 31;
// The modulo keeps the bit within 1..29, clear of the keyboard and stick bits. SDL's A button is 0
// and gets bit 1; d-pad left is 13 and gets bit 14.
Uint32 padBit(Uint8 button) {
  return 1u << (1 + (button % 29));
}

}  // namespace

// The bounds check comes first because a negative coordinate would turn into a huge size_t. In a
// frame 1280 wide, pixel (3, 2) starts at byte (2 * 1280 + 3) * 4 = 10252.
std::array<unsigned char, 4> FrameCapture::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Holds the SDL handles and input state behind the public class, so the header needs no SDL types.
// The world is only referenced and has to outlive this.
struct FrontEnd::Impl {
  World& world;
  FrontEndOptions options;
  // Stays 0 until SDL has started, so the destructor quits only what was really initialised.
  Uint32 subsystems = 0;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextureCache> textures;
  std::unique_ptr<UiPainter> ui;
  WorldPainter painter;
  bool fullscreen = false;
  bool vsync = false;  // presents wait for the display
  bool background = false;
  long long frames = 0;
  int drawnScene = -1;  // the scene of the last frame drawn
  // One mask per key; the key counts as down while any bit is set.
  Uint32 holds[int(Key::Count)] = {};
  std::map<SDL_FingerID, int> fingers;  // finger -> pointer id (1, 2, ...)
  SDL_FingerID primary = 0;             // the finger that feeds Input's single pointer
  bool hasPrimary = false;
  // Keyed by joystick instance id, which is what SDL sends when a controller is removed.
  std::map<SDL_JoystickID, SDL_GameController*> pads;

  Impl(World& w, FrontEndOptions o) : world(w), options(std::move(o)) {}
  // Also runs when create() gives up halfway, hence the null checks. The UI painter refers to the
  // texture cache, and the textures belong to the renderer, so they go in that order; the renderer
  // goes before the surface or window it draws on.
  ~Impl() {
    world.setKeepStepMotion(false);
    gui::shutdown();
    ui.reset();
    textures.reset();
    for (auto& [id, p] : pads) SDL_GameControllerClose(p);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    if (subsystems) SDL_QuitSubSystem(subsystems);
  }

  // Sends a key event only when the mask changes between zero and non-zero. With Left held on both
  // keyboard and stick, letting go of the keyboard leaves the stick's bit set and sends nothing;
  // the release goes out once the stick's bit clears too.
  void hold(Key k, Uint32 source, bool on) {
    if (k == Key::Count) return;
    Uint32& m = holds[int(k)];
    bool before = m != 0;
    m = on ? (m | source) : (m & ~source);
    if ((m != 0) != before) Input::keyEvent(k, m != 0);
  }
  // Clears every bit but the keyboard's. The bits do not tell which controller set them, so this
  // lets go of the holds of all controllers.
  void releasePadHolds() {
    for (int k = 0; k < int(Key::Count); ++k) hold(Key(k), ~kKeyboard, false);
  }

  // Window coordinates (points) to drawing pixels.
  Vec2 toPixels(float x, float y) const {
    // Without a window there is no scaling. On a high-density display, a window 1280 points wide
    // with 2560 pixels of output maps x = 100 to 200.
    if (!window) return {x, y};
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    return {x * float(pw) / float(std::max(ww, 1)), y * float(ph) / float(std::max(wh, 1))};
  }
  // SDL gives finger positions as fractions of the window, so 0.5 on an output 2560 pixels wide is
  // 1280.
  Vec2 fingerPixels(float nx, float ny) const {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    return {nx * float(pw), ny * float(ph)};
  }

  // SDL can report one switch twice (will enter, did enter); the early return lets only the first
  // through. Pointers are released before the world is told to pause, and with the finger map
  // emptied, a late motion or lift of an old finger finds no entry and is ignored.
  void goBackground(bool on) {
    if (on == background) return;
    background = on;
    if (on) {
      UiSystem::of(world).releaseAll();
      if (Input::getPointer()) Input::pointerEvent(Input::pointerPosition(), 0);
      fingers.clear();
      hasPrimary = false;
    }
    world.applicationPause(on);
  }

  // The flag is kept even without a window, since F11 toggles from it. Desktop fullscreen takes
  // the desktop's size and leaves the display mode alone.
  void setFullscreen(bool on) {
    fullscreen = on;
    if (window) SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

  // The screen size is set first so that this frame is laid out for the current output. Later
  // painters cover earlier ones: world, UI, host overlay, then the GUI.
  void draw() {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    Screen::setSize(w, h);
    painter.paint(renderer, *textures, world);
    ui->paint(world);
    hostoverlay::paint(renderer, ui->texts(), w, h);
    gui::render(renderer);
    // A new scene is drawn: the sprites only the old one used go, and their textures with them.
    bool changed = world.activeIndex() != drawnScene;
    // Starts at -1, so the first drawn frame of scene 0 counts as a change. Loading the same index
    // again does not.
    drawnScene = world.activeIndex();
    if (changed) {
      Resources::releaseUnused();
      // The scene after this one in the build list (the next level) is the likely next: its
      // images decode on a worker while this one runs.
      const auto& list = world.buildList();
      // In a list of five, scene 2 prepares scene 3, while scene 4 gives 5 and prepares nothing.
      // With no active scene the index is -1, which the next test keeps out.
      size_t next = size_t(drawnScene + 1);
      if (drawnScene >= 0 && next < list.size()) Resources::decodeAhead(list[next].file);
    }
    // The increment stands first so that every drawn frame is counted, changed scene or not. The
    // sweep comes after releaseUnused(), so a scene change can drop the old textures at once.
    if (++frames % 60 == 0 || changed) textures->sweep();
  }

  // The host's video placeholder covers the game while it shows.
  bool overlayTakes(Vec2 p, bool down) {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return hostoverlay::takesPointer(p, down, w, h);
  }

  // Returns the lowest number not in use, from 1 up because 0 is the mouse. If fingers 1, 2 and 3
  // are down and 2 lifts, the next touch becomes 2.
  int freeFingerId() const {
    for (int id = 1;; ++id) {
      bool used = false;
      for (auto& [f, i] : fingers) used |= i == id;
      if (!used) return id;
    }
  }

  // Returns false only when the app is to end; ignored events return true as well.
  bool handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        return false;
      case SDL_RENDER_DEVICE_RESET:
        log("FrontEnd: the drawing device was reset; sprite textures are made again");
        // Textures do not survive a device reset, so the cached ones are dropped here.
        textures->clear();
        return true;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            return false;
          case SDL_WINDOWEVENT_MINIMIZED:
            goBackground(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            goBackground(false);
            break;
          default:
            break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND:
        goBackground(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        goBackground(false);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // hold() would ignore repeats anyway, but a held F11 would flip fullscreen with every one
        // of them.
        if (e.key.repeat) break;
        Key k = keyOf(e.key.keysym.sym);
        hold(k, kKeyboard, e.type == SDL_KEYDOWN);
        if (k == Key::F11 && e.type == SDL_KEYDOWN) setFullscreen(!fullscreen);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        Vec2 p = toPixels(float(e.button.x), float(e.button.y));
        // A press or release the overlay takes reaches neither Input nor the UI.
        if (overlayTakes(p, down)) break;
        Input::pointerEvent(p, down ? 1 : 0);
        UiSystem::of(world).pointer(0, p, down);
        break;
      }
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Vec2 p = toPixels(float(e.motion.x), float(e.motion.y));
        // Here 1 is a press, 0 a release and -1 a move with no change of button.
        Input::pointerEvent(p, -1);
        UiSystem::of(world).pointerMove(0, p);
        break;
      }
      case SDL_FINGERDOWN: {
        Vec2 p = fingerPixels(e.tfinger.x, e.tfinger.y);
        // A touch taken here gets no entry in the map, so its later motion and lift are skipped
        // too.
        if (overlayTakes(p, true)) break;
        int id = freeFingerId();
        fingers[e.tfinger.fingerId] = id;
        UiSystem::of(world).pointer(id, p, true);
        // Input follows one finger at a time. When that finger lifts, the others still down do not
        // take over; the next new touch does.
        if (!hasPrimary) {
          hasPrimary = true;
          primary = e.tfinger.fingerId;
          Input::pointerEvent(p, 1);
        }
        break;
      }
      case SDL_FINGERMOTION: {
        auto it = fingers.find(e.tfinger.fingerId);
        if (it == fingers.end()) break;
        Vec2 p = fingerPixels(e.tfinger.x, e.tfinger.y);
        UiSystem::of(world).pointerMove(it->second, p);
        if (hasPrimary && primary == e.tfinger.fingerId) Input::pointerEvent(p, -1);
        break;
      }
      case SDL_FINGERUP: {
        auto it = fingers.find(e.tfinger.fingerId);
        if (it == fingers.end()) break;
        Vec2 p = fingerPixels(e.tfinger.x, e.tfinger.y);
        // The release needs the pointer number, so it is sent before the entry is erased and the
        // number becomes free.
        UiSystem::of(world).pointer(it->second, p, false);
        fingers.erase(it);
        if (hasPrimary && primary == e.tfinger.fingerId) {
          hasPrimary = false;
          Input::pointerEvent(p, 0);
        }
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // For this event SDL passes a device index, which is good only for opening; the instance
        // id is looked up for the map because the removal event carries that instead.
        if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which))
          pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p))] = p;
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads.find(e.cdevice.which); it != pads.end()) {
          SDL_GameControllerClose(it->second);
          pads.erase(it);
          releasePadHolds();
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        hold(padKeyOf(e.cbutton.button), padBit(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
          // Hysteresis so a stick resting near the threshold does not chatter.
          float v = float(e.caxis.value) / 32767.f;
          // The hold bits themselves remember the last state. A raw value of -17000 (-0.52)
          // presses Left, -12000 (-0.37) keeps it held, and -9000 (-0.27) lets go.
          bool left = (holds[int(Key::Left)] & kStickLeft) != 0,
               right = (holds[int(Key::Right)] & kStickRight) != 0;
          hold(Key::Left, kStickLeft, left ? v < -0.3f : v < -0.5f);
          hold(Key::Right, kStickRight, right ? v > 0.3f : v > 0.5f);
        }
        break;
      default:
        break;
    }
    return true;
  }
};

FrontEnd::FrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because deleting the unique_ptr needs the complete Impl.
FrontEnd::~FrontEnd() = default;

// Each early return destroys impl, which closes whatever was opened so far.
std::unique_ptr<FrontEnd> FrontEnd::create(World& world, FrontEndOptions options) {
  auto impl = std::make_unique<Impl>(world, std::move(options));
  FrontEndOptions& o = impl->options;
  o.width = std::max(o.width, 1);
  o.height = std::max(o.height, 1);
  // Has to come before SDL starts, as the driver is chosen then. The last argument, 0, keeps a
  // driver that is already set.
  if (o.headless) setenv("SDL_VIDEODRIVER", "dummy", 0);
  // Touch is touch and the mouse is the mouse: no synthesised events either way.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Makes Android's Back button arrive as a key event, which keyOf() maps to Escape, instead of
  // leaving the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  Uint32 flags = SDL_INIT_VIDEO | SDL_INIT_EVENTS | (o.headless ? 0u : Uint32(SDL_INIT_GAMECONTROLLER));
  if (SDL_InitSubSystem(flags) != 0) {
    log(std::string("FrontEnd: SDL video did not start: ") + SDL_GetError());
    return nullptr;
  }
  impl->subsystems = flags;
  if (o.headless) {
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
  } else {
    Uint32 wflags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) wflags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                    o.height, wflags);
    if (impl->window) {
      SDL_SetWindowMinimumSize(impl->window, 320, 180);
      // Accelerated and paced by the display where it can be; the software renderer otherwise.
      const Uint32 tries[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, SDL_RENDERER_ACCELERATED,
                              SDL_RENDERER_SOFTWARE};
      // The first set of flags that works wins; once a renderer exists the remaining tries are
      // skipped.
      for (Uint32 t : tries)
        if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, t);
      SDL_RendererInfo info{};
      if (impl->renderer && SDL_GetRendererInfo(impl->renderer, &info) == 0) {
        // Read from the renderer that was opened, not from the flags asked for, since a fallback
        // may have been used.
        impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        bool accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        log(std::string("FrontEnd: renderer '") + (info.name ? info.name : "?") + "', " +
            (accelerated ? "accelerated" : "software") + ", " +
            (impl->vsync ? "paced by the display (vsync)" : "no vsync: frames paced by sleeping"));
      }
    }
    impl->fullscreen = o.fullscreen;
  }
  if (!impl->renderer) {
    log(std::string("FrontEnd: cannot open a ") + (o.headless ? "drawing surface" : "window") + ": " +
        SDL_GetError());
    return nullptr;
  }
  impl->textures = std::make_unique<TextureCache>(impl->renderer);
  impl->ui = std::make_unique<UiPainter>(impl->renderer, *impl->textures);
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(impl->renderer, &w, &h);
  // Sets the size before the first draw, so the world's first frame already has it.
  Screen::setSize(w, h);
  // Called for its side effect: it adds the UI system if the world has none.
  UiSystem::of(world);
  world.setKeepStepMotion(o.smoothMotion);
  return std::unique_ptr<FrontEnd>(new FrontEnd(std::move(impl)));
}

bool FrontEnd::vsync() const {
  return impl_->vsync;
}

// Drains the whole queue even after a quit event, so releases behind it are still delivered.
bool FrontEnd::pollEvents() {
  bool alive = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // A press over a GUI window (the log console) is the GUI's; releases always reach the game
    // so no on-screen button stays held.
    bool guiTook = gui::processSdlEvent(&e);
    if (guiTook && (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN || e.type == SDL_MOUSEWHEEL))
      continue;
    if (!impl_->handle(e)) alive = false;
  }
  return alive;
}

// Nothing is presented without a window; the flush makes SDL carry out its batched drawing, so the
// surface holds the finished frame.
void FrontEnd::render() {
  impl_->draw();
  if (impl_->window)
    SDL_RenderPresent(impl_->renderer);
  else
    SDL_RenderFlush(impl_->renderer);
}

// Pixels are read before presenting, because the back buffer's content is undefined afterwards.
// RGBA32 means bytes in the order r, g, b, a on any machine. A failed read gives an empty capture
// of size 0 x 0.
FrameCapture FrontEnd::capture() {
  FrameCapture c;
  impl_->draw();
  SDL_GetRendererOutputSize(impl_->renderer, &c.width, &c.height);
  c.rgba.resize(size_t(c.width) * size_t(c.height) * 4);
  if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, c.rgba.data(), c.width * 4) !=
      0) {
    log(std::string("FrontEnd: cannot read the frame back: ") + SDL_GetError());
    c = {};
  }
  if (impl_->window) SDL_RenderPresent(impl_->renderer);
  return c;
}

bool FrontEnd::screenshot(const std::string& pngPath) {
  FrameCapture c = capture();
  if (c.rgba.empty()) return false;
  // The surface borrows the capture's pixels without copying, so the capture must outlive it;
  // freeing the surface leaves them alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(c.rgba.data(), c.width, c.height, 32, c.width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  bool ok = s && IMG_SavePNG(s, pngPath.c_str()) == 0;
  if (!ok) log("FrontEnd: cannot write the screenshot '" + pngPath + "': " + IMG_GetError());
  if (s) SDL_FreeSurface(s);
  return ok;
}

// create() fails if a window was wanted but could not be opened, so a null window here means a
// memory surface.
bool FrontEnd::headless() const {
  return impl_->window == nullptr;
}
// Asks the renderer on each call, so a resize shows before the next draw updates Screen.
int FrontEnd::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return w;
}
int FrontEnd::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return h;
}
void FrontEnd::setFullscreen(bool on) {
  impl_->setFullscreen(on);
}

}  // namespace engine
