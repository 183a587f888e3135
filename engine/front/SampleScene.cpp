/*
 * Builds a demo scene in code: world sprites and a textured line first, then a SampleMotion
 * component pointed at them, then a canvas whose buttons and slider call that component. The small
 * helpers create an object, set it up and return a reference, so the builder can go on adjusting
 * it. The order matters: the motion object takes the addresses of the gem, flame, beam and chain,
 * and the UI handlers take the address of the motion object, so each must exist before the part
 * that refers to it.
 */
#include "engine/front/SampleScene.hpp"

#include "engine/core/World.hpp"
#include "engine/front/SampleMotion.hpp"
#include "engine/ui/Ui.hpp"

namespace engine {
namespace {

Sprite art(const char* name) {
  return Resources::loadSprite(std::string("art/sample/") + name + ".png");
}

SpriteRenderer& sprite(World& w, const char* name, const char* file, Vec3 pos, int order = 0) {
  GameObject& g = w.createObject(name);
  g.transform().setPosition(pos);
  SpriteRenderer& s = g.addComponent<SpriteRenderer>();
  s.sprite = art(file);
  s.sortingOrder = order;
  return s;
}

// Puts the object on the UI layer itself, so callers need to set the layer by hand only for
// objects made with createObject directly, such as the canvas.
GameObject& uiObject(World& w, const char* name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject& g = w.createObject(name, &parent);
  g.setLayer(GameObject::kUiLayer);
  RectTransform& rt = g.addComponent<RectTransform>();
  // Both anchors sit on one point, which leaves sizeDelta as the full size; the slider's fill
  // later moves anchorMax away to stretch with its parent.
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return g;
}

Text& label(World& w, const char* name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const char* text, int fontSize) {
  GameObject& g = uiObject(w, name, parent, anchor, pos, size);
  Text& t = g.addComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  return t;
}

// Wires press and release to two separate operations on the target, so the target keeps the held
// state between them and the button stores nothing.
GameObject& holdButton(World& w, const char* name, GameObject& canvas, Vec2 pos, bool mirrored,
                       GameObject& target, const char* hold, const char* release) {
  GameObject& g = uiObject(w, name, canvas, {0, 0}, pos, {120, 120});
  // One arrow picture serves both directions: a scale of -1 in x flips it for the right-hand
  // button.
  if (mirrored) g.transform().setLocalScale({-1, 1, 1});
  g.addComponent<Image>().sprite = art("arrow");
  Selectable& s = g.addComponent<Selectable>();
  s.pressedColor = {1, 0.8f, 0.5f, 1};
  EventTrigger& t = g.addComponent<EventTrigger>();
  // The behaviour and operation are given as text, so the compiler does not check them; a rename
  // in SampleMotion has to be repeated here and in the handlers below.
  t.onPointerDown = {{&target, "SampleMotion", hold, {}}};
  t.onPointerUp = {{&target, "SampleMotion", release, {}}};
  return g;
}

}  // namespace

void buildFrontSample(World& w) {
  Registry& reg = Registry::instance();
  // The lookup keeps a second build of the scene from registering the behaviour twice.
  if (!reg.find("SampleMotion")) reg.add(SampleMotion::describe());

  // 1280 x 720 at 100 px a unit: the art is drawn pixel for pixel.
  GameObject& camObj = w.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.transform().setPosition({0, 0, -10});
  Camera& cam = camObj.addComponent<Camera>();
  // Half the view height in units: 720 px / 100 px per unit / 2 = 3.6.
  cam.orthographicSize = 3.6f;
  cam.background = {0.08f, 0.09f, 0.16f, 1};

  SpriteRenderer& ground = sprite(w, "Ground", "ground", {0, -3.1f});
  ground.tiled = true;
  // 12.8 units at 100 px each is 1280 px, the full width of the view.
  ground.size = {12.8f, 1};
  SpriteRenderer& flame = sprite(w, "Flame", "flame", {-2, -2.1f}, 2);
  SpriteRenderer& frost = sprite(w, "Frost", "frost", {2, -2.1f}, 2);
  frost.flipX = true;
  SpriteRenderer& gem = sprite(w, "Gem", "gem", {0, 0.4f}, 1);
  gem.transform().setLocalScale({1.5f, 1.5f, 1});
  SpriteRenderer& chain = sprite(w, "Chain", "link", {4.6f, 2.2f});
  chain.tiled = true;
  chain.size = {0.24f, 2.8f};

  GameObject& beamObj = w.createObject("Beam");
  LineRenderer& beam = beamObj.addComponent<LineRenderer>();
  beam.setPositions({{-6.4f, 1.8f, 0}, {-1.2f, 0.4f, 0}, {3.4f, 2.6f, 0}});
  beam.texture = art("beam");
  beam.color = {1, 0.95f, 0.6f, 1};
  beam.sortingOrder = 1;

  GameObject& motionObj = w.createObject("Motion");
  SampleMotion& motion = motionObj.addComponent<SampleMotion>();
  motion.gem = &gem.gameObject();
  motion.mover = &flame.gameObject();
  motion.beam = &beam;
  motion.chain = &chain;

  GameObject& canvas = w.createObject("Canvas");
  canvas.setLayer(GameObject::kUiLayer);
  canvas.addComponent<Canvas>();
  Text& title = label(w, "Title", canvas, {0.5f, 1}, {0, -70}, {900, 100}, "Kindlefrost", 60);
  title.color = {1, 0.93f, 0.8f, 1};
  Text& hint = label(w, "Hint", canvas, {0.5f, 1}, {0, -140}, {900, 50},
                     "按住箭头移动火焰 · Hold the arrows to move the flame", 24);
  hint.color = {0.75f, 0.82f, 0.95f, 1};

  GameObject& start = uiObject(w, "Start", canvas, {0.5f, 0}, {0, 80}, {240, 80});
  start.addComponent<Image>().sprite = art("button");
  Button& button = start.addComponent<Button>();
  button.transition = Selectable::Transition::SpriteSwap;
  button.pressedSprite = art("button_pressed");
  button.onClick = {{&motionObj, "SampleMotion", "toggleSpin", {}}};
  label(w, "Label", start, {0.5f, 0.5f}, {0, 2}, {240, 80}, "反转 Reverse", 30);

  // With 120 px buttons at x 100 and 250, the gap between them is 250 - 100 - 120 = 30 px.
  holdButton(w, "Left", canvas, {100, 100}, false, motionObj, "holdLeft", "releaseLeft");
  holdButton(w, "Right", canvas, {250, 100}, true, motionObj, "holdRight", "releaseRight");

  GameObject& slider = uiObject(w, "Width", canvas, {1, 0}, {-200, 100}, {280, 24});
  slider.addComponent<Image>().color = {0.2f, 0.22f, 0.3f, 1};
  Slider& s = slider.addComponent<Slider>();
  s.onValueChanged = {{&motionObj, "SampleMotion", "beamWidth", {}}};
  GameObject& fill = uiObject(w, "Fill", slider, {0, 0}, {0, 0}, {0, 0});
  RectTransform* fr = fill.getComponent<RectTransform>();
  // Anchors from (0, 0) to (0.5, 1) with a zero sizeDelta cover the left half of the slider at
  // full height: 140 of its 280 px, which matches the starting value of 0.5 set below.
  fr->anchorMax = {0.5f, 1};
  fr->pivot = {0, 0.5f};
  Image& fi = fill.addComponent<Image>();
  fi.color = {1, 0.7f, 0.3f, 1};
  // The fill lies over the slider's own image, so it must not take pointer hits meant for the
  // slider.
  fi.raycastTarget = false;
  GameObject& handle = uiObject(w, "Handle", slider, {0.5f, 0.5f}, {0, 0}, {28, 44});
  handle.addComponent<Image>().color = {1, 1, 1, 1};
  s.fillRect = fr;
  s.handleRect = handle.getComponent<RectTransform>();
  s.setValueWithoutNotify(0.5f);
  label(w, "WidthLabel", canvas, {1, 0}, {-200, 145}, {280, 40}, "光束宽度 Beam width", 22);
}

}  // namespace engine
