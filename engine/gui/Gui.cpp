// Dear ImGui behind engine/gui/Gui.hpp. Input is fed from SDL events by our own small glue (mouse,
// wheel, touch-as-mouse), so the GUI also runs with no window at all (software renderer on a surface).
#include "engine/gui/Gui.hpp"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"

namespace engine::gui {

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

enum class Open { Window, Scroll };

struct Pass {
  int id;
  std::function<void()> draw;
};

// One instance serves the whole process: events write the input fields, render() consumes them,
// and the widget calls share the nesting stack and the id counter. Nothing is locked, so all of it
// must stay on one thread.
struct State {
  std::vector<Pass> passes;
  int nextPass = 1;
  bool inPass = false;
  bool warnedOutside = false;
  std::vector<Open> open;  // windows and scroll views begun and not yet ended
  int widgetId = 0;        // per-frame counter: stable ids for widgets in call order

  // Caller-owned placement: applied only when the caller changed it since we last reported it.
  std::map<int, Rect> windowRects;
  // The offset endScrollView last returned, by ImGui id; beginScrollView compares the caller's
  // value with it.
  std::map<unsigned, Vec2> scrolls;
  // Ids of the scroll views now open, innermost last. It holds one entry for each Scroll in
  // `open`, so both must be pushed and popped together.
  std::vector<unsigned> scrollIds;

  // Input between frames.
  float mouseX = -FLT_MAX, mouseY = -FLT_MAX;
  // Index 0 is left, 1 right, 2 middle. pressedSinceFrame remembers a press until applyInput reads
  // it, even if the release has already cleared `down`.
  bool down[3] = {}, pressedSinceFrame[3] = {};
  float wheelX = 0, wheelY = 0;
  bool wantsPointer = false;

  std::string fontFile;
  float fontSize = 28;
  bool fontLoaded = false;
  SDL_Renderer* renderer = nullptr;  // the backend is set up for this one
  Uint64 lastCounter = 0;
};

// Built on first use, so a pass can be registered before any other GUI set-up has run.
State& st() {
  static State s;
  return s;
}

bool fileExists(const std::string& p) {
  if (p.empty()) return false;
  if (FILE* f = std::fopen(p.c_str(), "rb")) {
    std::fclose(f);
    return true;
  }
  return false;
}

// Creates the context and builds the font atlas (common Chinese glyphs: the full set takes half a
// second and 64 MiB).
void ensureContext() {
  State& s = st();
  if (ImGui::GetCurrentContext() && s.fontLoaded) return;
  if (!ImGui::GetCurrentContext()) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from writing its layout and log files to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.ScrollbarSize = 24;  // thumb-sized on a phone
    style.WindowRounding = 4;
  }
  ImGuiIO& io = ImGui::GetIO();
  std::vector<std::string> candidates;
  if (!s.fontFile.empty()) candidates.push_back(s.fontFile);
  candidates.push_back(Resources::assetRoot() + "/fonts/wqy-microhei.ttc");
  candidates.push_back(kSystemFont);
  ImFont* font = nullptr;
  // The first candidate that loads wins. Existence is checked first because ImGui asserts on a
  // font file it cannot open.
  for (auto& c : candidates) {
    if (!fileExists(c)) continue;
    ImFontConfig cfg;
    cfg.FontNo = 0;
    cfg.OversampleH = 1;  // the atlas is large enough with CJK; sharpness is fine at 1
    font = io.Fonts->AddFontFromFileTTF(c.c_str(), s.fontSize, &cfg,
                                        io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    if (font) break;
  }
  if (!font) {
    if (!s.fontFile.empty() || !fileExists(kSystemFont))
      log("GUI: no font with Chinese glyphs found; using the built-in Latin font");
    ImFontConfig cfg;
    cfg.SizePixels = s.fontSize;
    io.Fonts->AddFontDefault(&cfg);
  }
  io.Fonts->Build();
  s.fontLoaded = true;
}

// Guards every widget call. The warning flag is shared, so only the first misplaced call is
// logged, whichever widget made it.
bool inPass(const char* what) {
  State& s = st();
  if (s.inPass) return true;
  if (!s.warnedOutside) {
    s.warnedOutside = true;
    log(std::string("GUI: ") + what + " called outside a GUI pass; register the drawing with gui::addPass");
  }
  return false;
}

ImVec4 toIm(Color c) {
  return ImVec4(c.r, c.g, c.b, c.a);
}

float scaleFor(const TextStyle& style) {
  // One font is baked at the base size and ImGui scales it: a style of 14 over a base of 28 gives
  // 0.5.
  return style.fontSize > 0 ? style.fontSize / st().fontSize : 1.f;
}

void applyInput(ImGuiIO& io) {
  State& s = st();
  io.MousePos = ImVec2(s.mouseX, s.mouseY);
  for (int b = 0; b < 3; ++b) {
    // A press shorter than a frame still counts as held for one frame, so quick taps click.
    io.MouseDown[b] = s.down[b] || s.pressedSinceFrame[b];
    s.pressedSinceFrame[b] = false;
  }
  // The wheel steps summed since the last frame are handed over once and cleared; otherwise the
  // view would keep scrolling.
  io.MouseWheel = s.wheelY;
  io.MouseWheelH = s.wheelX;
  s.wheelX = s.wheelY = 0;
}

}  // namespace

// ---- passes -----------------------------------------------------------------------------------

int addPass(std::function<void()> draw) {
  State& s = st();
  s.passes.push_back({s.nextPass, std::move(draw)});
  // Ids count up from 1 and are not reused after removePass, so removing the same id twice does
  // nothing the second time.
  return s.nextPass++;
}

void removePass(int id) {
  auto& p = st().passes;
  p.erase(std::remove_if(p.begin(), p.end(), [id](const Pass& x) { return x.id == id; }), p.end());
}

void setFont(const std::string& file, float pixelSize) {
  State& s = st();
  s.fontFile = file;
  if (pixelSize > 0) s.fontSize = pixelSize;
  if (s.fontLoaded) log("GUI: setFont after the font was loaded has no effect");
}

// ---- widgets ----------------------------------------------------------------------------------

void beginWindow(int id, Rect& rect) {
  if (!inPass("beginWindow")) return;
  State& s = st();
  auto known = s.windowRects.find(id);
  // Placement is forced only for a new id or a rectangle that differs from the one last reported.
  // If {10, 10, 300, 200} was reported and comes back unchanged, ImGui keeps control and a drag
  // survives; if x comes back as 50, the window jumps there. Setting it every frame would undo
  // each drag.
  if (known == s.windowRects.end() || !(known->second == rect)) {
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(rect.w, rect.h), ImGuiCond_Always);
  }
  char name[32];
  // ImGui identifies a window by its name and shows nothing from "##" on, so the id must stay the
  // same between frames.
  std::snprintf(name, sizeof name, "##window%d", id);
  ImGui::Begin(name, nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                   ImGuiWindowFlags_NoScrollWithMouse);
  ImVec2 p = ImGui::GetWindowPos(), sz = ImGui::GetWindowSize();
  rect = {p.x, p.y, sz.x, sz.y};
  s.windowRects[id] = rect;
  s.open.push_back(Open::Window);
}

void endWindow() {
  if (!inPass("endWindow")) return;
  State& s = st();
  // ImGui asserts on an End that does not match its Begin, so a mismatched call is refused here
  // and the nesting stays as it was.
  if (s.open.empty() || s.open.back() != Open::Window) {
    log("GUI: endWindow without a matching beginWindow");
    return;
  }
  s.open.pop_back();
  ImGui::End();
}

bool button(const Rect& r, const std::string& label) {
  if (!inPass("button")) return false;
  ImGui::SetCursorPos(ImVec2(r.x, r.y));
  // The counter keeps two buttons with the same label apart. Since it restarts each frame, a
  // button keeps its identity only while the widgets before it are called in the same order and
  // number.
  ImGui::PushID(++st().widgetId);
  bool clicked = ImGui::Button(label.c_str(), ImVec2(r.w, r.h));
  ImGui::PopID();
  return clicked;
}

void beginScrollView(const Rect& view, Vec2 scroll, Vec2 contentSize) {
  if (!inPass("beginScrollView")) return;
  State& s = st();
  ImGui::SetCursorPos(ImVec2(view.x, view.y));
  // Must come before BeginChild, which uses it to work out how far the content can scroll.
  ImGui::SetNextWindowContentSize(ImVec2(contentSize.x, contentSize.y));
  char name[32];
  std::snprintf(name, sizeof name, "##scroll%d", ++s.widgetId);
  // Taken before BeginChild, while the enclosing window is still current. The name comes from the
  // call counter, so the stored offset is found again only if the call order has not changed.
  ImGuiID id = ImGui::GetID(name);
  ImGui::BeginChild(name, ImVec2(view.w, view.h), false, ImGuiWindowFlags_HorizontalScrollbar);
  auto known = s.scrolls.find(id);
  if (known == s.scrolls.end() || !(known->second == scroll)) {
    ImGui::SetScrollX(scroll.x);
    ImGui::SetScrollY(scroll.y);
  }
  s.scrollIds.push_back(id);
  s.open.push_back(Open::Scroll);
}

Vec2 endScrollView() {
  if (!inPass("endScrollView")) return {};
  State& s = st();
  if (s.open.empty() || s.open.back() != Open::Scroll) {
    log("GUI: endScrollView without a matching beginScrollView");
    return {};
  }
  // A scroll asked for in this frame shows from the next one on.
  Vec2 now{ImGui::GetScrollX(), ImGui::GetScrollY()};
  // Remembering the returned offset lets the caller hand it back next frame without that counting
  // as a request to scroll.
  s.scrolls[s.scrollIds.back()] = now;
  s.scrollIds.pop_back();
  s.open.pop_back();
  ImGui::EndChild();
  return now;
}

void label(const Rect& r, std::string_view text, const TextStyle& style) {
  if (!inPass("label")) return;
  ImGui::SetCursorPos(ImVec2(r.x, r.y));
  ImVec2 origin = ImGui::GetCursorScreenPos();
  ImGui::PushClipRect(origin, ImVec2(origin.x + r.w, origin.y + r.h), true);
  // The font scale belongs to the window, not to this text, so it is set back to 1 below;
  // otherwise later widgets in the window would be scaled too.
  ImGui::SetWindowFontScale(scaleFor(style));
  ImGui::PushStyleColor(ImGuiCol_Text, toIm(style.color));
  // The wrap position is in window coordinates, whereas the clip rectangle above needs screen
  // coordinates.
  if (style.wordWrap) ImGui::PushTextWrapPos(r.x + r.w);
  // Passing both ends lets the view lack a terminating null, and a '%' in the text is drawn as it
  // is.
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  if (style.wordWrap) ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
  ImGui::SetWindowFontScale(1);
  ImGui::PopClipRect();
}

Vec2 measureText(const std::string& text, const TextStyle& style, float wrapWidth) {
  ensureContext();
  // The first font in the atlas is the one the widgets draw with. The size is passed explicitly
  // and no window is used, so this works outside a pass.
  ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
  float size = style.fontSize > 0 ? style.fontSize : st().fontSize;
  if (text.empty()) return {0, 0};
  ImVec2 v = font->CalcTextSizeA(size, FLT_MAX, wrapWidth > 0 ? wrapWidth : 0, text.data(),
                                 text.data() + text.size());
  return {v.x, v.y};
}

// ---- front-end hooks --------------------------------------------------------------------------

bool processSdlEvent(const void* sdlEvent) {
  if (!sdlEvent) return false;
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  State& s = st();
  auto button = [](Uint8 b) {
    return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
  };
  switch (e.type) {
    case SDL_MOUSEMOTION:
      s.mouseX = float(e.motion.x);
      s.mouseY = float(e.motion.y);
      // The answer comes from the last rendered frame. The event is recorded either way, so ImGui
      // still follows the pointer while the game has it.
      return s.wantsPointer;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      s.mouseX = float(e.button.x);
      s.mouseY = float(e.button.y);
      int b = button(e.button.button);
      if (b < 0) return false;
      bool isDown = e.type == SDL_MOUSEBUTTONDOWN;
      s.down[b] = isDown;
      if (isDown) s.pressedSinceFrame[b] = true;
      return s.wantsPointer;
    }
    case SDL_MOUSEWHEEL:
      s.wheelX += float(e.wheel.x);
      s.wheelY += float(e.wheel.y);
      return s.wantsPointer;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_LEAVE) {
        // The release may happen outside the window and never arrive here, which would leave a
        // button stuck down.
        for (bool& d : s.down) d = false;
        // ImGui takes -FLT_MAX as "no mouse", so nothing stays hovered after the pointer leaves.
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) s.mouseX = s.mouseY = -FLT_MAX;
      }
      return false;
    default:
      return false;
  }
}

void render(void* sdlRenderer) {
  State& s = st();
  auto* r = static_cast<SDL_Renderer*>(sdlRenderer);
  if (s.passes.empty() || !r) {
    s.wantsPointer = false;
    return;
  }
  ensureContext();
  // Backend set-up needs the context made above. A different renderer gets a fresh set-up, because
  // the font texture belongs to the old one.
  if (s.renderer != r) {
    if (s.renderer) ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDLRenderer_Init(r);
    s.renderer = r;
  }
  int w = 0, h = 0;
  // With a logical size set, SDL reports mouse positions in it, so the GUI must use the same
  // units; otherwise the output size in pixels applies.
  SDL_RenderGetLogicalSize(r, &w, &h);
  if (w == 0 || h == 0) SDL_GetRendererOutputSize(r, &w, &h);
  if (w <= 0 || h <= 0) return;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(float(w), float(h));
  Uint64 now = SDL_GetPerformanceCounter();
  float dt =
      s.lastCounter ? float(double(now - s.lastCounter) / double(SDL_GetPerformanceFrequency())) : 1.f / 60;
  s.lastCounter = now;
  // ImGui needs a time step above zero. The upper bound makes a three-second stall count as 0.25
  // s.
  io.DeltaTime = std::clamp(dt, 1e-4f, 0.25f);
  applyInput(io);

  ImGui_ImplSDLRenderer_NewFrame();
  ImGui::NewFrame();
  s.inPass = true;
  s.widgetId = 0;
  // Running a copy means that a pass removed by an earlier one still draws this frame, and an
  // added one starts in the next.
  std::vector<Pass> passes = s.passes;  // a pass may add or remove passes
  for (auto& p : passes) {
    p.draw();
    // Close what a pass left open, so one faulty pass cannot break the GUI frame.
    if (!s.open.empty()) {
      log("GUI: a pass left a window or scroll view open; closing it");
      // Unwound innermost first, because ImGui needs EndChild for a scroll view and End for a
      // window, in reverse order of opening.
      while (!s.open.empty()) {
        Open o = s.open.back();
        s.open.pop_back();
        if (o == Open::Scroll) {
          s.scrollIds.pop_back();
          ImGui::EndChild();
        } else {
          ImGui::End();
        }
      }
    }
  }
  s.inPass = false;
  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
  s.wantsPointer = io.WantCaptureMouse;
}

bool wantsPointer() {
  return st().wantsPointer;
}

void shutdown() {
  State& s = st();
  // Has to run while the renderer still exists. The context and font atlas are kept, and the null
  // renderer below makes the next render() set up the backend again.
  if (s.renderer && ImGui::GetCurrentContext()) ImGui_ImplSDLRenderer_Shutdown();
  s.renderer = nullptr;
}

}  // namespace engine::gui
