// The World runs the game: it owns every scene object, calls the behaviours' steps in the order
// written at the top of Behaviour.hpp, drives time and the fixed physics rate, keeps delayed calls
// and timed sequences, loads scenes, and hosts the back-end systems (physics, rendering, UI, audio).
// One World is current per process (tests may make their own); the static facades (Time, Input,
// SceneManager, Prefs, GameObject::find) act on it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/StepMotion.hpp"

namespace engine {

class PrefsStore;

// A back end plugged into the frame. Every hook has a no-op default.
class System {
 public:
  virtual ~System() = default;
  // Before the physics steps of a frame (sync transforms of moved objects to bodies).
  virtual void beforeFixed() {}
  // One fixed step of `dt` seconds, after all fixedUpdate() calls; dispatches contacts afterwards.
  virtual void fixedStep(float /*dt*/) {}
  // At the beginning of the frame, after start(): deliver pointer events to UI elements.
  virtual void beforeUpdate() {}
  // After lateUpdate(): animate, draw, play audio.
  virtual void afterLateUpdate() {}
  // A component is about to be freed (or its object deactivated, see Component::onActiveChanged).
  virtual void componentFreed(Component&) {}
  // The application goes to the background (true) or comes back (false).
  virtual void applicationPause(bool) {}
  // After each fixed step, while step motion is kept: adds the objects this system moves.
  virtual void addStepMovers(std::vector<const Transform*>& /*out*/) const {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;

  // The current world (the last one constructed and not yet destroyed).
  static World& current();
  static bool hasCurrent();

  // ---- objects ----
  // Creates an empty active object at the root.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Marks for destruction at the end of the frame (the object and all below it).
  void destroy(GameObject& g);
  void destroy(Component& c);
  // Keeps a root object (and its children) across scene loads.
  void dontDestroyOnLoad(GameObject& g);
  GameObject* find(std::string_view name) const;  // active objects only
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  // Object at a slash-separated path from a root ("Canvas/Pause/Resume"), inactive ones too.
  GameObject* findPath(std::string_view path) const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Every live object, in creation order.
  std::vector<GameObject*> allObjects() const;

  // ---- frame ----
  // Runs one frame of `dt` real seconds (capped at Time::kMaxFrame).
  void frame(float dt);
  long long frameCount() const { return frame_; }

  // ---- drawing between physics steps ----
  // Keeps where the fixed steps leave the objects they move (bodies, and the objects of behaviours
  // with a fixedUpdate()), so a painter can draw them between steps. Off by default: it costs a
  // little every step, and headless runs draw (if at all) the stepped poses.
  void setKeepStepMotion(bool on);
  // nullptr while off.
  const StepMotion* stepMotion() const { return keepMotion_ ? &motion_ : nullptr; }
  // How far the clock has run into the next fixed step, 0..1.
  float stepFraction() const;

  // ---- scenes ----
  void setBuildList(std::vector<SceneEntry> scenes) { build_ = std::move(scenes); }
  const std::vector<SceneEntry>& buildList() const { return build_; }
  void setSceneBuilder(SceneBuilder b) { builder_ = std::move(b); }
  const SceneBuilder& sceneBuilder() const { return builder_; }
  // The scene checker refuses every scene on purpose; it reports its own problems.
  void setLogFailedLoads(bool on) { logFailedLoads_ = on; }
  // True while `game --check` loads the scenes: a class's check may then refuse what a running
  // game only works around (a splash that would leave at once).
  void setCheckingScenes(bool on) { checkingScenes_ = on; }
  bool checkingScenes() const { return checkingScenes_; }
  bool requestLoad(int index);
  bool requestLoad(const std::string& name);
  // Loads at once (used at start-up and by tests); false when the index is not in the build or the
  // scene could not be built.
  bool loadNow(int index);
  int activeIndex() const { return activeIndex_; }
  const std::string& activeName() const { return activeName_; }
  // Runs creation and enable steps for objects built since the last call (scene builders call
  // this once all objects of a scene exist, so every awake() of a scene precedes every start()).
  void activatePending();
  // While true, newly added components wait for activatePending() before their awake().
  void setBuilding(bool on) { building_ = on; }
  bool building() const { return building_; }

  // ---- delayed calls ----
  void invoke(Behaviour& b, const std::string& operation, float seconds);
  void cancelInvoke(Behaviour& b, const std::string& operation);
  bool isInvoking(const Behaviour& b, const std::string& operation) const;
  void startRoutine(Behaviour& b, Routine r);
  void stopRoutines(Behaviour& b);

  // ---- systems and services ----
  void addSystem(std::unique_ptr<System> s);
  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (auto* p = dynamic_cast<T*>(s.get())) return p;
    return nullptr;
  }
  PrefsStore& prefs();
  void setPrefs(std::unique_ptr<PrefsStore> p);
  // Quit as the game quits: flushes the store; the runner stops after this frame.
  void quit();
  bool quitRequested() const { return quit_; }
  // Takes a quit back (the monkey soak plays on from the first scene when the game quits).
  void cancelQuit() { quit_ = false; }
  // The app goes to the background (true) or comes back (false).
  void applicationPause(bool paused);
  // Random numbers drawn from the run's seed.
  void seed(unsigned s);
  unsigned random();
  float randomRange(float lo, float hi);

  // ---- time (the Time facade reads these) ----
  struct Clock {
    float timeScale = 1, dt = 0, unscaledDt = 0, smoothDt = 1.f / 60, fixedDt = 0.02f;
    double time = 0, unscaledTime = 0, fixedAccumulator = 0;
    bool inFixed = false;
  } clock;

  // Internal: component bookkeeping called by GameObject/Component.
  void componentAdded(Component& c);
  void activeChanged(Component& c, bool objectActive, bool nowActive);

 private:
  struct Delayed {
    uint64_t owner;
    std::string op;
    double due;
  };
  struct Running {
    uint64_t owner;
    Routine::Handle h;
  };
  void runStarts();
  void runDue();
  void flushDestroyed();
  void recordMotion();
  // False when the builder refused the scene (nothing of it is left running).
  bool doLoad(int index);
  // Frees a batch of objects whose destruction callbacks have run. Costs one pass over the world's
  // lists per batch, not per object, so tearing down a huge scene stays linear.
  void freeObjects(const std::vector<GameObject*>& batch);
  bool ready(const Behaviour* b) const;
  void refreshStepLists();
  void step(Behaviour* b, void (Behaviour::*fn)(), unsigned char emptyBit);

  std::vector<GameObject*> roots_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;            // creation order; freed slots are null until compacted
  std::vector<Behaviour*> fixedList_, lateList_;  // behaviours whose step is not known to be empty
  bool stepListsDirty_ = true;
  std::vector<Component*> pendingAwake_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> destroyComponents_;
  std::vector<Delayed> delayed_;
  std::vector<Running> routines_;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<SceneEntry> build_;
  SceneBuilder builder_;
  bool logFailedLoads_ = true;
  bool checkingScenes_ = false;
  std::optional<int> pendingLoad_;
  int activeIndex_ = -1;
  std::string activeName_;
  long long frame_ = 0;
  bool building_ = false;
  bool quit_ = false;
  bool inFrame_ = false;
  bool startsPending_ = true;  // some enabled behaviour may still be waiting for start()
  unsigned rng_ = 12345;
  std::unique_ptr<PrefsStore> prefs_;
  bool keepMotion_ = false;
  StepMotion motion_;
  std::vector<const Transform*> movers_;
  World* previous_ = nullptr;
  friend class Transform;
};

}  // namespace engine
