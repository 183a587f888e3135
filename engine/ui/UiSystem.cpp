/*
 * Turns queued pointer input into presses, drags, clicks and hover on UI elements. Public calls
 * only append events; deliver later takes the queue, finds the element under each point and passes
 * it to down, up or dragTo. The table of held pointers links each release to the element that got
 * the press. Handlers run in the middle of this and may queue events or change the scene, so state
 * is updated before they are called and looked up again afterwards.
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/ui/UiLayout.hpp"

namespace engine {
namespace {

// The pressable parts of an object, if enabled.
Selectable* selectableOn(GameObject& g) {
  for (auto* s : g.getComponents<Selectable>())
    if (s->enabled()) return s;
  return nullptr;
}
EventTrigger* triggerOn(GameObject& g) {
  for (auto* t : g.getComponents<EventTrigger>())
    if (t->enabled()) return t;
  return nullptr;
}
// One enabled graphic with raycastTarget set is enough. Colour is not looked at, so a transparent
// image still catches the pointer.
bool catchesPointer(const GameObject& g) {
  for (auto& c : g.components()) {
    if (!c->enabled() || c->destroyPending()) continue;
    if (auto* i = dynamic_cast<Image*>(c.get()); i && i->raycastTarget) return true;
    if (auto* i = dynamic_cast<RawImage*>(c.get()); i && i->raycastTarget) return true;
    if (auto* t = dynamic_cast<Text*>(c.get()); t && t->raycastTarget) return true;
  }
  return false;
}
std::string who(const GameObject& g, const char* event) {
  return "EventTrigger '" + g.path() + "' " + event;
}

}  // namespace

// Creates the system the first time a world is asked for it. The reference is taken before
// ownership moves to the world and stays good, since moving the unique_ptr does not move the
// object.
UiSystem& UiSystem::of(World& world) {
  if (auto* s = world.system<UiSystem>()) return *s;
  auto s = std::make_unique<UiSystem>();
  s->world_ = &world;
  UiSystem& ref = *s;
  world.addSystem(std::move(s));
  return ref;
}

void UiSystem::push(const Event& e) {
  // Without frames (a stalled runner) moves would pile up; keep presses, drop surplus moves.
  if (queue_.size() >= kMaxQueued && e.kind == Kind::Move) return;
  queue_.push_back(e);
}
void UiSystem::pointer(int id, Vec2 screen, bool isDown) {
  push({isDown ? Kind::Down : Kind::Up, id, screen, {}});
}
void UiSystem::pointerMove(int id, Vec2 screen) {
  push({Kind::Move, id, screen, {}});
}
void UiSystem::press(GameObject& g, int id) {
  // Holds a Ref rather than a bare pointer, because the object may be gone by delivery; deliver
  // tests it and skips the event if so.
  push({Kind::PressObject, id, {}, Ref<GameObject>(&g)});
}
void UiSystem::release(GameObject& g, int id) {
  push({Kind::ReleaseObject, id, {}, Ref<GameObject>(&g)});
}
void UiSystem::click(GameObject& g) {
  push({Kind::ClickObject, 0, {}, Ref<GameObject>(&g)});
}

GameObject* UiSystem::hit(Vec2 screen) {
  GameObject* top = nullptr;
  // Later in drawing order is on top, so the last match wins.
  visitUi(*world_, [&](const UiNode& n) {
    // Rectangles include their left and top edges but not the right and bottom ones, so a point on
    // a shared border belongs to one neighbour.
    if (n.rect.contains(screen) && catchesPointer(*n.object)) top = n.object;
  });
  return top;
}

// Climbs from the graphic that was hit to the nearest object with an enabled pressable or trigger,
// which is how a press on a picture inside a button reaches the button.
GameObject* UiSystem::handlerOf(GameObject* hit) {
  for (GameObject* g = hit; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
    if (selectableOn(*g) || triggerOn(*g)) return g;
  return nullptr;
}

std::vector<int> UiSystem::pointersDown() const {
  std::vector<int> ids;
  for (auto& [id, p] : pointers_) ids.push_back(id);
  return ids;
}

void UiSystem::deliver() {
  // Handlers may queue more (a click that presses something else); those wait for the next frame.
  std::vector<Event> events = std::move(queue_);
  queue_.clear();
  // A pointer that went down in this delivery comes up in the next one, so a hold button's
  // update() sees a tap shorter than a frame as pressed. The release and everything after it wait.
  std::vector<int> wentDown;
  auto pressedNow = [&](int id) { return std::find(wentDown.begin(), wentDown.end(), id) != wentDown.end(); };
  for (size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    if ((e.kind == Kind::Up || e.kind == Kind::ReleaseObject) && pressedNow(e.id)) {
      // For Down 1, Move 1, Up 1, Down 2, the last two wait. They go in front of whatever handlers
      // have queued meanwhile, which keeps the input in order.
      queue_.insert(queue_.begin(), std::make_move_iterator(events.begin() + std::ptrdiff_t(i)),
                    std::make_move_iterator(events.end()));
      break;
    }
    if (e.kind == Kind::Down || e.kind == Kind::PressObject) wentDown.push_back(e.id);
    switch (e.kind) {
      case Kind::Down:
        if (e.id == 0) mouse_ = e.pos, mouseSeen_ = true;
        // The target is looked up per event, not once per delivery, because an earlier handler may
        // have moved or hidden elements.
        down(e.id, e.pos, handlerOf(hit(e.pos)));
        break;
      case Kind::Up:
        if (e.id == 0) mouse_ = e.pos, mouseSeen_ = true;
        up(e.id, e.pos, handlerOf(hit(e.pos)), true);
        break;
      case Kind::Move:
        if (e.id == 0) mouse_ = e.pos, mouseSeen_ = true;
        // Moves matter only to a pointer that is down; its last position is kept for a later
        // ReleaseObject.
        if (auto it = pointers_.find(e.id); it != pointers_.end()) {
          it->second.pos = e.pos;
          if (Slider* s = it->second.drag.get()) dragTo(*s, e.pos);
        }
        break;
      case Kind::PressObject:
        if (GameObject* g = e.object.get()) {
          // Acts as a press at the element's centre. The handler search starts at the object
          // itself, so anything drawn on top of it does not block the press.
          RectTransform::ScreenRect r = layoutOne(*g).rect;
          down(e.id, {r.x + r.w / 2, r.y + r.h / 2}, handlerOf(g));
        }
        break;
      case Kind::ReleaseObject:
        if (GameObject* g = e.object.get()) {
          auto it = pointers_.find(e.id);
          if (it == pointers_.end()) {
            log("EventSystem: release of '" + g->path() + "' (pointer " + std::to_string(e.id) +
                ") without a press before it; ignored");
            break;
          }
          up(e.id, it->second.pos, handlerOf(g), true);
        }
        break;
      case Kind::ClickObject:
        if (GameObject* g = e.object.get()) {
          // Each click takes a new id, counting down, so one click is not mistaken for another's
          // pointer. Both halves run in this delivery, so update() never sees the element held.
          int id = nextClickId_--;
          down(id, {}, handlerOf(g));
          up(id, {}, handlerOf(g), true);
        }
        break;
    }
  }
  // Runs even when no events came, since an element can move under a mouse that stays still.
  updateHover();
}

void UiSystem::down(int id, Vec2 pos, GameObject* handler) {
  // A second down on a pointer that is already down: finish the first one quietly.
  if (pointers_.count(id)) up(id, pos, nullptr, false);
  Pointer& p = pointers_[id];
  p.press = Ref<GameObject>(handler);
  p.pos = pos;
  Selectable* sel = handler ? selectableOn(*handler) : nullptr;
  // Pressing empty space, or an object with just a trigger, clears the selection.
  selected_ = Ref<GameObject>(sel ? handler : nullptr);
  if (!handler) return;
  // A pressable that is not interactable is neither counted as pressed nor dragged, yet the
  // object's trigger below still fires.
  if (sel && sel->interactable) {
    ++sel->pressed_;
    if (auto* slider = dynamic_cast<Slider*>(sel)) {
      // The drag is recorded before the slider jumps to the pointer, because setValue can run
      // handlers.
      p.drag = Ref<Slider>(slider);
      dragTo(*slider, pos);
    }
  }
  if (EventTrigger* t = triggerOn(*handler))
    runBindings(t->onPointerDown, who(*handler, "onPointerDown").c_str());
}

void UiSystem::up(int id, Vec2 /*pos*/, GameObject* clickHandler, bool allowClick) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Ref<GameObject> press = it->second.press;
  // Removed before any handler runs, so a handler that calls releaseAll cannot release this
  // pointer a second time.
  pointers_.erase(it);
  GameObject* g = press.get();
  // An object that has been destroyed or hidden since the press gets neither an up nor a click.
  if (!g || g->destroyPending() || !g->activeInHierarchy()) return;
  Selectable* sel = selectableOn(*g);
  // A count rather than a flag: with two fingers on a button, lifting one leaves it pressed.
  if (sel && sel->pressed_ > 0) --sel->pressed_;
  if (EventTrigger* t = triggerOn(*g)) runBindings(t->onPointerUp, who(*g, "onPointerUp").c_str());
  // A click needs the release to resolve to the element that was pressed; sliding off before
  // letting go cancels it. Activity is tested again because onPointerUp may have hidden the
  // object.
  if (!allowClick || clickHandler != g || !g->activeInHierarchy()) return;
  if (auto* b = dynamic_cast<Button*>(selectableOn(*g)); b && b->interactable) b->click();
  if (EventTrigger* t = triggerOn(*g)) runBindings(t->onPointerClick, who(*g, "onPointerClick").c_str());
}

void UiSystem::releaseAll() {
  queue_.clear();
  // Works from a copied list of ids, since up erases entries from the table.
  std::vector<int> ids = pointersDown();
  for (int id : ids) up(id, {}, nullptr, false);
}

void UiSystem::dragTo(Slider& s, Vec2 pos) {
  if (!s.interactable || !s.isActiveAndEnabled()) return;
  RectTransform::ScreenRect area = layoutOne(s.gameObject()).rect;
  // The handle's parent is the track the handle moves along, so its rectangle is preferred over
  // the slider's own.
  if (RectTransform* h = s.handleRect.get(); h && h->transform().parent())
    area = layoutOne(h->transform().parent()->gameObject()).rect;
  if (area.w <= 0) return;
  // With a track at x = 100 and 200 wide, a pointer at 150 gives t = 0.25, or 2.5 on a range of 0
  // to 10. Beyond either end the value stays at the limit.
  float t = std::clamp((pos.x - area.x) / area.w, 0.f, 1.f);
  s.setValue(s.minValue + (s.maxValue - s.minValue) * t);
}

void UiSystem::updateHover() {
  // Until pointer 0 has been seen there is no mouse position to test, so touch input alone
  // highlights nothing.
  if (!mouseSeen_) return;
  GameObject* h = handlerOf(hit(mouse_));
  Selectable* now = h ? selectableOn(*h) : nullptr;
  Selectable* before = hovered_.get();
  if (now == before) return;
  if (before) before->hovered_ = false;
  if (now) now->hovered_ = true;
  hovered_ = Ref<Selectable>(now);
}

// ---- EventSystem facade -------------------------------------------------------------------------

GameObject* EventSystem::currentSelected() {
  // Without a current world the facade calls that rely on one do nothing or return nullptr.
  return World::hasCurrent() ? UiSystem::of(World::current()).selected() : nullptr;
}
void EventSystem::setSelected(GameObject* g) {
  if (World::hasCurrent()) UiSystem::of(World::current()).setSelected(g);
}
void EventSystem::pointer(int id, Vec2 screen, bool down) {
  if (World::hasCurrent()) UiSystem::of(World::current()).pointer(id, screen, down);
}
void EventSystem::pointerMove(int id, Vec2 screen) {
  if (World::hasCurrent()) UiSystem::of(World::current()).pointerMove(id, screen);
}
void EventSystem::pressObject(GameObject& g, int id) {
  // Object calls go to the object's own world, so they work without a current one.
  UiSystem::of(g.world()).press(g, id);
}
void EventSystem::releaseObject(GameObject& g, int id) {
  UiSystem::of(g.world()).release(g, id);
}
void EventSystem::clickObject(GameObject& g) {
  UiSystem::of(g.world()).click(g);
}
void EventSystem::releaseAll() {
  if (World::hasCurrent()) UiSystem::of(World::current()).releaseAll();
}
GameObject* EventSystem::raycast(Vec2 screen) {
  // Answers at once from the present layout, unlike the queued calls, and returns the graphic that
  // was hit rather than the ancestor that would handle it.
  return World::hasCurrent() ? UiSystem::of(World::current()).hit(screen) : nullptr;
}

}  // namespace engine
