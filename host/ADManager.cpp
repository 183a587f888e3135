/*
 * Passes ad, store and exit requests from the game to static Java methods, and hands the replies
 * to the callbacks stored with each request. awake() settles the region and then the ad type, on
 * which most show methods depend: type 0 turns them into a log line or an immediate answer.
 * update() drives the repeated banners, the timed inserts and the setTimeOut() timers. Replies
 * arrive through methods that describe() registers by name, and each kind of request has one
 * callback slot, so a new request replaces the previous callback.
 */
#include "host/ADManager.hpp"

#include <cstdio>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Ui.hpp"
#include "host/HostContract.hpp"
#include "host/HostSettingsFile.hpp"

namespace call = hostcontract::call;

namespace {

// Stores the owner's id and not its pointer, so the callback holds no reference to an object that
// may be destroyed first; 0 means no owner.
template <class F, class G>
HeldCallback<F> held(G fn, const engine::Object* owner) {
  return {std::function<F>(std::move(fn)), owner ? owner->id() : 0};
}

std::string seconds(float s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", double(s));
  return buf;
}

}  // namespace

// Every request goes to the Java class named by calssl, a scene field, so it must be set before
// the first call. The methods here ignore the result.
bool ADManager::host(const char* method, std::vector<engine::JavaArg> args) {
  return engine::JavaBridge::callStatic(calssl, method, std::move(args));
}

void ADManager::awake() {
  engine::log("===awake==");
  auto& world = gameObject().world();
  // The first manager to wake keeps _instance. A later one has its object destroyed, though the
  // remaining lines still run on it.
  if (!_instance)
    _instance = this;
  else
    world.destroy(gameObject());
  world.dontDestroyOnLoad(gameObject());
  // A build's settings may override the scene's per-build values.
  hostsettings::applyTo(*this);
  // The desktop's --lang wins over the scene and the host file.
  if (regionOverride >= 0) Locale_area = gnhw(regionOverride);
  // Must follow both overrides of Locale_area and precede getGGType(), which reads it. CN and APP
  // both count as true; only EN gives false.
  isGuoNei = Locale_area != gnhw::EN;
  ggtype = getGGType();
}

int ADManager::getGGType() {
  int answer = 0;
  // A failed read leaves the scene's value (ads off by default).
  if (!engine::JavaBridge::callActivityInt(hostcontract::get::getGGtype, answer)) return ggtype;
  // Outside the home region a successful read is replaced by 3, whatever the host answered, even
  // 0. The failed read above returns before this.
  if (!isGuoNei) answer = 3;
  engine::log("==ggtype==" + std::to_string(answer));
  return answer;
}

void ADManager::start() {
  engine::log("===Start==");
  static constexpr int kSpacing[] = {60, 20, 1};
  // Types 1, 2 and 3 set 60, 20 and 1 seconds between inserts; any other type keeps the scene's
  // limit.
  if (ggtype >= 1 && ggtype <= 3) insertTimeLimit = kSpacing[ggtype - 1];

  auto& self = transform();
  // Looks a child up by its path below this object and overwrites the field, with null when the
  // child is absent, so later uses test the reference first.
  auto place = [&](engine::Ref<engine::GameObject>& out, const char* field, const std::string& path) {
    engine::Transform* t = self.find(path);
    out = t ? &t->gameObject() : nullptr;
    need(out, field, "add the child '" + path + "' under the ad manager");
  };
  place(logoimg, "logoimg", "Canvas_AD/Image");
  place(native, "native", "Canvas_AD/ADTest/native");
  place(nativeImg, "nativeImg", "Canvas_AD/ADTest/nativeImg");
  place(insertobj, "insertobj", "Canvas_AD/ADTest/InsertTest");
  place(banerobj, "banerobj", "Canvas_AD/ADTest/bannerTest");
  place(videoobj, "videoobj", "Canvas_AD/ADTest/videoTest");
  place(fullScreenVideo, "fullScreenVideo", "Canvas_AD/ADTest/InsertVideo");
  place(entergameCenter, "entergameCenter", "Canvas_AD/ADTest/gameCenterDialog");

  if (banerobj) {
    // The banner placeholder sits on the bottom edge.
    float height = 0;
    if (auto* rt = banerobj->getComponent<engine::RectTransform>()) height = rt->rectSize().y;
    auto p = banerobj->transform().position();
    banerobj->transform().setPosition({p.x, height / 2, p.z});
  }
  // The logo shows for 2.5 seconds, then logo() hides it and sets isads. The delayed call names
  // the method by string, so it must match the op in describe(). In the EN region the logo is
  // hidden at once and isads is not set here.
  if (!isApplication && logoimg) {
    if (isGuoNei) {
      logoimg->setActive(true);
      invoke("logo", 2.5f);
    } else {
      logoimg->setActive(false);
    }
  }
  showBanner();
}

void ADManager::update() {
  // Real time: the countdowns keep running while a panel holds the game at time scale 0.
  const float dt = engine::Time::unscaledDeltaTime();
  // A one-shot delay: once it falls to 0 or below, this block stays idle until something sets
  // insertdelay above 0 again.
  if (insertdelay > 0) {
    insertdelay -= dt;
    if (insertdelay <= 0) {
      showInsert();
      engine::log("===================");
    }
  }
  if (insertTimeCount > 0) insertTimeCount -= dt;
  bjgcount += dt;
  // Restarts from 0, so time beyond the interval is dropped and a long frame asks for one banner,
  // not several.
  if (bjgcount >= bannertimejg) {
    bjgcount = 0;
    showBanner();
  }
  if (!isGuoNei && hasInsert_Seconds) {
    insertcount += dt;
    if (insertcount >= inserttime) {
      // The count restarts even when showInsert() is refused by its gate, so the next try comes a
      // full inserttime later.
      insertcount = 0;
      showInsert();
    }
  }
  // Works from a copy of the keys because an action may call setTimeOut() and change the map.
  // Timers added that way are not in the copy and first count down in the next update.
  std::vector<long long> due;
  for (auto& [key, entry] : times) due.push_back(key);
  for (long long key : due) {
    auto it = times.find(key);
    if (it == times.end()) continue;
    it->second.second -= dt;
    if (it->second.second > 0) continue;
    // The action is moved out and its entry erased before it runs, so no iterator into the map is
    // in use while the action changes it.
    Action a = std::move(it->second.first);
    times.erase(it);
    if (a) a();
  }
}

// Limits how often inserts appear, with one cooldown shared by showInsert() and
// showInsertCloseSize(). A pass starts the cooldown at once, before the host is called: with a
// limit of 60, requests in the next 60 real seconds return false.
bool ADManager::insertGate() {
  if (insertTimeCount > 0) {
    engine::log("==插屏间隔未到==" + seconds(insertTimeCount));
    return false;
  }
  insertTimeCount = float(insertTimeLimit);
  return true;
}

void ADManager::showBanner() {
  if (ggtype == 0) return engine::log("==ggtype=0=");
  engine::log("==showBanner==");
  host(call::showBanner);
}

void ADManager::showInsert() {
  // Tested before the gate, so a request made with ads off does not start the cooldown.
  if (ggtype == 0) return engine::log("==ggtype == 0==");
  if (!insertGate()) return;
  engine::log("==showInsert==");
  host(call::showInsert);
}

void ADManager::showInsertCloseSize(int size) {
  if (ggtype == 0) return engine::log("==ggtype == 0==");
  if (!insertGate()) return;
  engine::log("==showInsert==");
  host(call::showInsertSzie, {size});
}

void ADManager::showFullScreenVideo() {
  if (ggtype == 0) return engine::log("==ggtype == 0==");
  engine::log("====unit=====showFullScreenVideo");
  host(call::FullScreenVideo);
}

void ADManager::showNative(int x, int y, int size) {
  if (ggtype == 0) return engine::log("==ggtype == 0==");
  engine::log("====unit=====showNative");
  host(call::showNative, {x, y, size});
}

// Has no ad-type test, unlike showNative(), so a hide request reaches the host even with ads off.
void ADManager::hideNative() {
  engine::log("====unit=====hideNative");
  host(call::hideNative);
}

// The receiver is stored first, since both paths use it. With ads off it gets an empty string
// before this method returns; otherwise the text comes later through onRetrurnBtnStr().
void ADManager::showNativeImage(TextAction receiver, const engine::Object* owner) {
  snircb = held<void(const std::string&)>(std::move(receiver), owner);
  if (ggtype == 0) {
    engine::log("==ggtype == 0==");
    if (auto cb = snircb) cb.fn("");
    return;
  }
  engine::log("====unit=====showNativeImage");
  host(call::showNativeImage_self);
}

void ADManager::onRetrurnBtnStr(const std::string& text) {
  // Runs a copy, so the receiver may ask for another image and replace snircb while it is still
  // executing. The stored one is kept, and a second reply would call it again.
  if (auto cb = snircb) cb.fn(text);
}

void ADManager::nativeImageBtnClicked() {
  engine::log("====unit=====nativeImageBtnClicked");
  host(call::nativeImageBtnClicked_self);
}

void ADManager::onEvent(const std::string& name) {
  engine::log("====unit=====onEvent:" + name);
  host(call::onEvent, {name});
}

// Does not depend on the ad type. The callback is stored before the host call, so it is in place
// however soon the success reply comes.
void ADManager::enterVivoGameCenter(Action onEntered, const engine::Object* owner) {
  evgcsuccb = held<void()>(std::move(onEntered), owner);
  host(call::enterVivoGameCenter);
}

void ADManager::enterVivoGameCenterSucccess() {
  if (auto cb = evgcsuccb) cb.fn();
}

void ADManager::yizc() {
  engine::log("==yszc==");
  host(call::yszc);
}

void ADManager::more() {
  engine::log("==more==");
  host(call::more);
}

void ADManager::showslts(int age, const std::string& content) {
  host(call::slts, {age, content});
}

void ADManager::androidToast(const std::string& text) {
  host(call::androidToast, {text});
}

// The insert is only requested, and may be refused by the cooldown; the exit request follows
// either way without waiting for it.
void ADManager::exitGame() {
  showInsert();
  host(call::exitGame);
}

void ADManager::reigstExitCb(Action cb, const engine::Object* owner) {
  exitcb = held<void()>(std::move(cb), owner);
}

// The reverse direction of exitGame(): it runs the callback set by reigstExitCb() and sends
// nothing to the host.
void ADManager::hostExitGame() {
  engine::log("==hostExitGame==");
  if (auto cb = exitcb) cb.fn();
}

// Keys rise with each call and the map is ordered, so timers that end in the same frame run in the
// order they were added. Time is real time; 0 seconds means the next update, not an immediate
// call.
void ADManager::setTimeOut(Action a, float secs) {
  times[nextTimeOut_++] = {std::move(a), secs};
}

void ADManager::logo() {
  if (logoimg) logoimg->setActive(false);
  isads = true;
}

// ---- rewarded video ----

void ADManager::toast(const char* china, const char* other) {
  androidToast(isGuoNei ? china : other);
}

// Returns the stored listener only while its owner still exists and is not about to be destroyed.
// With owner id 0 there is nothing to check, so the caller must keep the listener alive until the
// outcome arrives.
ADCallback* ADManager::listener() const {
  if (!adcallback) return nullptr;
  if (!adcallbackOwner) return adcallback;
  engine::Object* o = engine::Object::byId(adcallbackOwner);
  return o && !o->destroyPending() ? adcallback : nullptr;
}

void ADManager::showVideo(Action reward, Action noReward, const engine::Object* owner) {
  action = held<void()>(std::move(reward), owner);
  falsecb = held<void()>(std::move(noReward), owner);
  // With ads off the reward path runs straight away, before this call returns.
  if (ggtype == 0) return onVideoComplete();
  engine::log("==showVideo==");
  host(call::showVideo);
}

void ADManager::showVideo(ADCallback* adc, int index, const engine::Object* owner) {
  // onVideoComplete() prefers a stored action over the listener, so an old one must be cleared or
  // it would take this video's reward.
  action = {};
  engine::log("==showVideo==");
  ADIndex = index;
  adcallback = adc;
  // A cast across the class hierarchy: a listener that is also an engine object becomes its own
  // owner, while any other gives null and so id 0.
  if (!owner) owner = dynamic_cast<const engine::Object*>(adc);
  adcallbackOwner = owner ? owner->id() : 0;
  if (ggtype != 0) {
    host(call::showVideo);
    return;
  }
  engine::log("==ggtype=0=");
  onVideoComplete();
}

// Each outcome works on copies: a callback may ask for the next video and replace what is stored.
void ADManager::onVideoComplete() {
  // Without the receiver object in the world it stops here, with neither reward nor toast.
  if (!gameObject().world().find(hostcontract::kReceiverObject)) return engine::log("ADManager");
  engine::log("==onVideoComplete==");
  if (auto a = action)
    a.fn();
  else if (ADCallback* l = listener())
    l->onVideoComplete(ADIndex);
  toast("成功获得奖励", "Reward for success");
}

void ADManager::onVideoFailed() {
  engine::log("==onVideoFailed==");
  if (ADCallback* l = listener()) l->onVideoFailed(ADIndex);
  if (auto cb = falsecb) cb.fn();
  toast("暂时无广告", "No advertising for the time being");
}

// Closing counts as no reward and runs the same falsecb as a failure, after the listener has been
// told.
void ADManager::onVideoClose() {
  engine::log("==onVideoClose==");
  if (ADCallback* l = listener()) l->onVideoClose(ADIndex);
  if (auto cb = falsecb) cb.fn();
  toast("未观看完整视频无法获得奖励", "No reward for not watching full video");
}

// Only informs the listener and the player; the reward and no-reward callbacks stay stored for the
// final outcome.
void ADManager::onVideoShow() {
  engine::log("==onVideoShow==");
  if (ADCallback* l = listener()) l->onVideoShow(ADIndex);
  toast("观看完整视频可获得奖励", "Watch the full video for a reward");
}

// The strings are what scenes and by-name calls use, so a C++ member can be renamed but its
// string, odd spelling included, must stay. Methods that take callbacks, such as setTimeOut() and
// showVideo(), are not registered and are reached from C++ only.
engine::ClassInfo ADManager::describe() {
  using A = ADManager;
  return engine::ClassBuilder<ADManager>("ADManager")
      .staticField("islandscape", &A::islandscape)
      .field("screenOrientation", &A::screenOrientation, {"landscape", "portrait"})
      .field("cleanData", &A::cleanData)
      .field("calssl", &A::calssl)
      .field("hasMore", &A::hasMore)
      .field("isApplication", &A::isApplication)
      .field("hasInsert_Seconds", &A::hasInsert_Seconds)
      .field("hasInsert_Seconds_time", &A::hasInsert_Seconds_time)
      .field("ggtype", &A::ggtype)
      .field("startAdtime", &A::startAdtime)
      .field("Locale_area", &A::Locale_area, {"EN", "CN", "APP"})
      .field("isGuoNei", &A::isGuoNei)
      .staticRef("_instance", &A::_instance)
      .field("insertTimeCount", &A::insertTimeCount)
      .field("insertTimeLimit", &A::insertTimeLimit)
      .field("logoimg", &A::logoimg)
      .field("bannertimejg", &A::bannertimejg)
      .field("bjgcount", &A::bjgcount)
      .field("inserttime", &A::inserttime)
      .field("insertcount", &A::insertcount)
      .field("insertobj", &A::insertobj)
      .field("banerobj", &A::banerobj)
      .field("videoobj", &A::videoobj)
      .field("entergameCenter", &A::entergameCenter)
      .field("native", &A::native)
      .field("nativeImg", &A::nativeImg)
      .field("fullScreenVideo", &A::fullScreenVideo)
      .field("isads", &A::isads)
      .field("insertdelay", &A::insertdelay)
      .field("timet", &A::timet)
      .field("ADIndex", &A::ADIndex)
      .field("lianxfailedtime", &A::lianxfailedtime)
      .op("showBanner", &A::showBanner)
      .op("showInsert", &A::showInsert)
      .op("showInsertCloseSize", &A::showInsertCloseSize)
      .op("showFullScreenVideo", &A::showFullScreenVideo)
      .op("hideNative", &A::hideNative)
      .op("onRetrurnBtnStr", &A::onRetrurnBtnStr)
      .op("nativeImageBtnClicked", &A::nativeImageBtnClicked)
      .op("onEvent", &A::onEvent)
      .op("enterVivoGameCenterSucccess", &A::enterVivoGameCenterSucccess)
      .op("yizc", &A::yizc)
      .op("more", &A::more)
      .op("androidToast", &A::androidToast)
      .op("exitGame", &A::exitGame)
      .op("hostExitGame", &A::hostExitGame)
      .op("logo", &A::logo)
      .op("onVideoComplete", &A::onVideoComplete)
      .op("onVideoFailed", &A::onVideoFailed)
      .op("onVideoClose", &A::onVideoClose)
      .op("onVideoShow", &A::onVideoShow)
      .build();
}
