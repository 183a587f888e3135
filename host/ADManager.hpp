// The single ad manager: lives on the scene object "ADManager" for the whole run and is the only
// door to the host activity. Keeps the interstitial spacing, re-requests the banner, requests an
// automatic interstitial outside China, runs delayed actions, and receives the host's messages.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Registry.hpp"
#include "engine/host/JavaBridge.hpp"
#include "host/ADCallback.hpp"

// A callback stored for a later host message, held together with a weak handle to the object that
// owns it: once that object is destroyed the callback counts as not set, so a late or repeated
// message never reaches a behaviour that is gone. Without an owner it is the caller's to keep valid.
template <class F>
struct HeldCallback {
  std::function<F> fn;
  uint64_t owner = 0;  // object id (never reused); 0 = no owner
  explicit operator bool() const {
    if (!fn) return false;
    if (!owner) return true;
    engine::Object* o = engine::Object::byId(owner);
    return o && !o->destroyPending();
  }
};

class ADManager : public engine::Behaviour {
 public:
  enum class screenO : int { landscape = 0, portrait = 1 };
  enum class gnhw : int { EN = 0, CN = 1, APP = 2 };
  using Action = std::function<void()>;
  using TextAction = std::function<void(const std::string&)>;

  static inline bool islandscape = true;
  screenO screenOrientation = screenO::landscape;
  // Pending delayed actions by registration number, with their remaining seconds.
  std::map<long long, std::pair<Action, float>> times;
  bool cleanData = false;
  std::string calssl = "com.game.common.HostMainActivity";
  bool hasMore = false;
  bool isApplication = false;
  bool hasInsert_Seconds = true;
  int hasInsert_Seconds_time = 30;
  int ggtype = 0;
  int startAdtime = 0;
  gnhw Locale_area = gnhw::EN;
  bool isGuoNei = false;
  static inline engine::Ref<ADManager> _instance;
  // The desktop runner's build region (--lang, the host settings), taken over the scene's at
  // creation; -1 = the scene's.
  static inline int regionOverride = -1;
  HeldCallback<void()> action, falsecb;
  float insertTimeCount = 0;
  int insertTimeLimit = 0;
  engine::Ref<engine::GameObject> logoimg;
  float bannertimejg = 15;
  float bjgcount = 0;
  float inserttime = 60;
  float insertcount = 0;
  engine::Ref<engine::GameObject> insertobj, banerobj, videoobj, entergameCenter, native, nativeImg,
      fullScreenVideo;
  bool isads = false;
  float insertdelay = 0;
  Action acbb;
  float timet = 0;
  HeldCallback<void()> evgcsuccb;
  HeldCallback<void(const std::string&)> snircb;
  // The listener and the object that owns it (the listener itself when it is a scene object).
  ADCallback* adcallback = nullptr;
  uint64_t adcallbackOwner = 0;
  int ADIndex = 0;
  HeldCallback<void()> exitcb;
  int lianxfailedtime = 0;

  void awake() override;
  void start() override;
  void update() override;

  void showBanner();
  void showInsert();
  void showInsertCloseSize(int size);
  void showFullScreenVideo();
  void showNative(int x, int y, int size);
  void hideNative();
  // `owner` (optional) is the object whose destruction makes the stored receiver count as unset.
  void showNativeImage(TextAction receiver, const engine::Object* owner = nullptr);
  void onRetrurnBtnStr(const std::string& text);
  void nativeImageBtnClicked();
  void onEvent(const std::string& name);
  void enterVivoGameCenter(Action onEntered, const engine::Object* owner = nullptr);
  void enterVivoGameCenterSucccess();
  void yizc();
  void more();
  void showslts(int age, const std::string& content);
  void androidToast(const std::string& text);
  void exitGame();
  void reigstExitCb(Action cb, const engine::Object* owner = nullptr);
  void hostExitGame();
  void setTimeOut(Action a, float seconds);
  int getGGType();
  void logo();

  // Rewarded video: `reward` runs when it was watched to the end, `noReward` when it failed or
  // was closed early. With ads off the reward is granted at once.
  void showVideo(Action reward, Action noReward, const engine::Object* owner = nullptr);
  // The listener form: `adc` hears every outcome with `index`. A listener that is a scene object
  // (a behaviour) is held weakly through itself; otherwise through `owner` when given.
  void showVideo(ADCallback* adc, int index, const engine::Object* owner = nullptr);
  void onVideoComplete();
  void onVideoFailed();
  void onVideoClose();
  void onVideoShow();

  static engine::ClassInfo describe();

 private:
  // A static call of the host activity; false when it failed (the caller's operation ends).
  bool host(const char* method, std::vector<engine::JavaArg> args = {});
  bool insertGate();
  void toast(const char* china, const char* other);
  // The stored listener, or null once its owner is gone.
  ADCallback* listener() const;
  long long nextTimeOut_ = 0;
};
