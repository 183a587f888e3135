// The UI's back end in the frame: queues pointer events and delivers them at the start of the
// frame (before update()) to the topmost element under each pointer. The EventSystem facade in
// Ui.hpp forwards here; the world gets one on first use.
#pragma once

#include <map>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/Ui.hpp"

namespace engine {

class UiSystem : public System {
 public:
  // The world's UI system, added to it on first use.
  static UiSystem& of(World& world);

  void beforeUpdate() override { deliver(); }

  // Queue (see EventSystem for the meaning of each).
  void pointer(int id, Vec2 screen, bool down);
  void pointerMove(int id, Vec2 screen);
  void press(GameObject& g, int id);
  void release(GameObject& g, int id);
  void click(GameObject& g);
  // Immediate.
  void releaseAll();
  // Delivers the queued events now, in order; the release of a pointer pressed in this same
  // delivery, and what follows it, stay queued for the next one.
  void deliver();

  GameObject* selected() const { return selected_.get(); }
  void setSelected(GameObject* g) { selected_ = Ref<GameObject>(g); }
  // Topmost active raycast target containing the screen point.
  GameObject* hit(Vec2 screen);
  // The object that handles pointer events for a hit: the hit object or its nearest ancestor with
  // an enabled Selectable or EventTrigger; nullptr when none.
  static GameObject* handlerOf(GameObject* hit);
  // Pointers currently down (ids).
  std::vector<int> pointersDown() const;

 private:
  enum class Kind { Down, Up, Move, PressObject, ReleaseObject, ClickObject };
  struct Event {
    Kind kind;
    int id;
    Vec2 pos;
    Ref<GameObject> object;
  };
  struct Pointer {
    Ref<GameObject> press;  // handler that received the down
    Ref<Slider> drag;       // slider being dragged
    Vec2 pos;
  };
  static constexpr size_t kMaxQueued = 4096;
  void push(const Event& e);
  void down(int id, Vec2 pos, GameObject* handler);
  void up(int id, Vec2 pos, GameObject* clickHandler, bool allowClick);
  void dragTo(Slider& s, Vec2 pos);
  void updateHover();

  World* world_ = nullptr;
  std::vector<Event> queue_;
  std::map<int, Pointer> pointers_;
  Ref<GameObject> selected_;
  Ref<Selectable> hovered_;
  Vec2 mouse_{};
  bool mouseSeen_ = false;
  int nextClickId_ = -1;
};

}  // namespace engine
