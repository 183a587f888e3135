// The user-interface toolkit: canvases scaled from a reference resolution, rectangle transforms,
// text, images, buttons, sliders, and pointer-event delivery to the element under the pointer.
// UI objects sit on layer 5 (GameObject::kUiLayer).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Registry.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Binding.hpp"

namespace engine {

// Root of a UI tree. Scales its children so the reference resolution fits the screen. Only the
// topmost canvas of a branch counts; canvases below it are plain elements. A disabled canvas hides
// its whole tree. Canvases draw after the world, lower sortingOrder first.
class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  // How the reference resolution meets a screen of another shape. MatchWidthOrHeight blends the
  // two scales by matchWidthOrHeight; Expand scales so the whole reference rectangle fits (the
  // canvas is then at least as wide and as tall as the reference, so elements anchored apart at
  // the reference size never meet); Shrink so it covers the screen.
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 = match width, 1 = match height, between: blend (on a log scale).
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
  // Screen pixels per reference pixel for the current screen.
  float scaleFactor() const;
};

// Layout of a UI element inside its parent rectangle, in reference pixels; y grows upward. The
// object's Transform position and rotation are not used by UI layout; its local scale is (about
// the pivot, so a scale of 0 hides an element and a negative one mirrors it). An object under a canvas
// without a RectTransform fills its parent.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  // The element's rectangle in screen pixels (origin top-left): x, y, w, h (w, h >= 0).
  struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  };
  ScreenRect screenRect() const;
  // Size of the rectangle in reference pixels.
  Vec2 rectSize() const;
};

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A UTF-8 label drawn in its font, wrapped at spaces and newlines to the element's width, placed in
// the rectangle by `alignment`.
class Text : public Component {
 public:
  std::string text;
  // The font by name (see fontFile): "" is the game font.
  std::string font;
  int fontSize = 28;  // reference pixels
  Color color{};
  TextAlign alignment = TextAlign::MiddleCenter;
  bool raycastTarget = false;
};

// Where a text's label lands on the screen in the current layout, in screen pixels (origin top
// left): the drawn label's size, placed in its element's rectangle by `alignment` as drawing does.
// Empty (w = h = 0) when nothing would be drawn (no text, transparent, no font). Opens the font on
// every call: for tests and tools, not for every frame.
RectTransform::ScreenRect textScreenRect(const Text& t);

// The font file a Text's `font` names: "" and kGameFontName are the game font (WenQuanYi Micro Hei,
// or the file KF_FONT names); any other name is a font file relative to the assets folder.
inline constexpr const char* kGameFontName = "WenQuanYi Micro Hei";
std::string fontFile(const std::string& font);
// Whether `font` opens; `error` says why not.
bool fontOpens(const std::string& font, std::string& error);
// The code points of UTF-8 `text` that `font` has no glyph for, each once, in order of first use
// (SDL_ttf draws no fallback for them). Opens the font on every call: for tools and tests.
std::vector<char32_t> missingGlyphs(const std::string& font, const std::string& text);
// The size in pixels `text` takes in `font` at `px` pixels, wrapped at `wrap` pixels (0 = only at
// newlines); false when it is empty or cannot be drawn. For tools and tests.
bool measureText(const std::string& font, const std::string& text, int px, int wrap, int& w, int& h);

// A sprite stretched over the element's rectangle; a plain colour rectangle without a sprite.
class Image : public Component {
 public:
  Sprite sprite;
  Color color{};
  bool raycastTarget = true;    // catches the pointer (even when fully transparent)
  bool preserveAspect = false;  // fit inside the rectangle, centred, instead of stretching
};

// An image from a texture made at run time (downloaded pictures).
class RawImage : public Component {
 public:
  Sprite texture;
  Color color{};
  bool raycastTarget = true;
};

// Something that can be pressed: buttons, sliders, the hold buttons' triggers.
class Selectable : public Component {
 public:
  bool interactable = true;
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };
  Transition transition = Transition::ColorTint;
  Color normalColor{1, 1, 1, 1}, highlightedColor{0.96f, 0.96f, 0.96f, 1},
      pressedColor{0.78f, 0.78f, 0.78f, 1}, disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Sprite highlightedSprite, pressedSprite, disabledSprite;
  // Pointer state, set by the event system.
  bool isPressed() const { return pressed_ > 0; }
  // What the transition shows: the Image on the same object is tinted or swapped by this.
  enum class State { Normal, Highlighted, Pressed, Disabled };
  State state() const;

 protected:
  void onActiveChanged(bool nowActive) override;

 private:
  friend class UiSystem;
  int pressed_ = 0;       // fingers holding it down
  bool hovered_ = false;  // the mouse is over it
};

class Button : public Selectable {
 public:
  std::vector<Binding> onClick;
  // Runs the click handlers as a click would (interactable or not is the caller's business).
  void click();
};

class Slider : public Selectable {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  // The value clamped to the current [min, max] (fields may arrive in any order from a scene).
  float value() const { return clampValue(value_); }
  // Clamped to [min, max]; runs onValueChanged when it changes.
  void setValue(float v);
  // Clamped like setValue but without running onValueChanged (scene loading).
  void setValueWithoutNotify(float v);
  // Value mapped to [0, 1].
  float normalizedValue() const;
  // Bindings with no argument of their own receive the new value.
  std::vector<Binding> onValueChanged;
  // Optional parts laid out from the value: the fill's right anchor and the handle's x anchors
  // follow it; dragging maps the pointer across the handle's parent (or the slider itself).
  Ref<RectTransform> fillRect, handleRect;

 private:
  float clampValue(float v) const;
  float value_ = 0;
};

// Pointer-down / pointer-up / click links of an element (the on-screen hold buttons use these).
class EventTrigger : public Component {
 public:
  std::vector<Binding> onPointerDown, onPointerUp, onPointerClick;
};

// Pointer delivery. Several pointers (fingers) may be down at once; each one's up goes to the
// element that received its down.
class EventSystem {
 public:
  // The element last pressed or selected, nullptr when none.
  static GameObject* currentSelected();
  static void setSelected(GameObject* g);
  // Feeds a pointer event in screen pixels; `id` tells fingers apart (0 = mouse). Queued: the
  // events reach the elements at the start of the next frame, before any update().
  static void pointer(int id, Vec2 screen, bool down);
  // A pointer moved (drags sliders; the mouse highlights what it is over). Queued like pointer().
  static void pointerMove(int id, Vec2 screen);
  // Down or up straight on an object (input scripts' press/release, tests); queued like pointer().
  static void pressObject(GameObject& g, int id = 100);
  static void releaseObject(GameObject& g, int id = 100);
  static void clickObject(GameObject& g);
  // Releases every finger now: each pressed element gets its pointer-up, no clicks (the app went
  // to the background). Queued events are dropped.
  static void releaseAll();
  // The topmost raycast target under a screen point, nullptr when none.
  static GameObject* raycast(Vec2 screen);
};

}  // namespace engine
