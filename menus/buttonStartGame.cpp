/*
 * Runs the home screen: start() turns stored progress into open level entries, and the button
 * operations change pages, pop-ups and sound. The page buttons only change index or indexEasy;
 * update() calls pages() each frame to turn those numbers into visible objects. Bg and covered()
 * together decide whether Escape quits, so handlers that open a pop-up clear Bg and those that
 * close them all set it. The first level of either set is entered through enterFirst(), which
 * consults the build list before loading.
 */
#include "menus/buttonStartGame.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/net/Net.hpp"
#include "host/ADManager.hpp"
#include "host/HostSettingsFile.hpp"
#include "menus/SceneRefs.hpp"

namespace {

using engine::GameObject;
using engine::Ref;

void show(const Ref<GameObject>& g, bool on) {
  if (auto* p = g.get()) p->setActive(on);
}

// A pop-up under an inactive parent does not count as showing, and neither does an unset
// reference.
bool shows(const Ref<GameObject>& g) {
  return g && g->activeInHierarchy();
}

}  // namespace

// A malformed home scene (a designer reference left empty) stops the step that needs it.
#define NEED(ref) \
  if (!need(ref, #ref)) return

void buttonStartGame::start() {
  // Written only when absent, so a 1 stored on an earlier visit survives.
  if (!engine::Prefs::hasKey("OpenEasyModeRB")) {
    engine::Prefs::setInt("OpenEasyModeRB", 0);
    engine::Prefs::save();
  }
  // These fields are also registered in describe(), so values from scene data are replaced here
  // and both sets open on page 1.
  pressed = false;
  index = 1;
  indexEasy = 1;
  engine::Time::setTimeScale(1);
  Bg = true;
  // The pause state belongs to the listener, not to this object, so a screen started while it is
  // paused must show the same icons as Onsound() leaves.
  if (engine::AudioListener::pause()) {
    NEED(btnOnS);
    NEED(btnOffS);
    btnOnS->setActive(false);
    btnOffS->setActive(true);
  }
  // The store is the player's to edit: "i + 1 < value" cannot overflow at the lowest int.
  for (int i = 0; i < kNormalEntries && i < int(clock.size()) && i < int(buttonLV.size()); ++i) {
    // Entry i opens once saveScence is at least i + 2: a value of 4 opens entries 0, 1 and 2, and
    // the default 0 opens none.
    if (i + 1 < engine::Prefs::getInt("saveScence", 0)) {
      show(clock[size_t(i)], false);
      show(buttonLV[size_t(i)], true);
    }
  }
  for (int j = 0; j < kEasyEntries && j < int(clockE.size()) && j < int(buttonLVE.size()); ++j) {
    // Entry j opens once saveScenceEasy is at least j + 22: a value of 24 opens entries 0 to 2,
    // and the default 21 opens none.
    if (j + 21 < engine::Prefs::getInt("saveScenceEasy", 21)) {
      show(clockE[size_t(j)], false);
      show(buttonLVE[size_t(j)], true);
    }
  }
  // The default here is 0 and not 21, but both lie below 40, so an empty store leaves the flag
  // alone.
  if (engine::Prefs::getInt("saveScenceEasy", 0) >= 40) {
    engine::Prefs::setInt("OpenEasyModeRB", 1);
    engine::Prefs::save();
  }
  auto* ad = ADManager::_instance.get();
  // The condition groups as (ad && ad->isads), so a missing ADManager gets the longer delay;
  // showad() looks the manager up again when it runs.
  invoke("showad", ad && ad->isads ? 0.5f : 3.5f);
  engine::log("===================");
}

void buttonStartGame::update() {
  using engine::Input;
  using engine::Key;
  if (Input::getKeyDown(Key::Escape)) {
    pressed = true;
    // Both tests are needed: Bg follows this class's own handlers, while covered() also catches a
    // pop-up that was shown without clearing Bg.
    if (Bg && !covered()) {
      engine::log("1");
      gameObject().world().quit();
    } else {
      closeAllPopups();
      Bg = true;
    }
  }
  if (Input::getKeyUp(Key::Escape)) pressed = false;
  pages();
}

void buttonStartGame::pages() {
  // Page 1 shows only the next button and page 2 only the previous one, so the visible button
  // leads back and forth between them. Any other index leaves these objects as they were.
  if (index == 1 || index == 2) {
    NEED(buttonP);
    NEED(buttonN);
    NEED(selectlv1to10);
    NEED(selectlv11to20);
    buttonP->setActive(index == 2);
    buttonN->setActive(index == 1);
    selectlv1to10->setActive(index == 1);
    selectlv11to20->setActive(index == 2);
  }
  // Page 2 shows both arrow buttons. All five references are checked before any object changes, so
  // a missing one cannot leave the page half switched.
  if (indexEasy >= 1 && indexEasy <= 3) {
    NEED(buttonPEasy);
    NEED(buttonNEasy);
    NEED(selectEasylv1to10);
    NEED(selectEasylv11to20);
    NEED(selectEasylv21to30);
    buttonPEasy->setActive(indexEasy != 1);
    buttonNEasy->setActive(indexEasy != 3);
    selectEasylv1to10->setActive(indexEasy == 1);
    selectEasylv11to20->setActive(indexEasy == 2);
    selectEasylv21to30->setActive(indexEasy == 3);
  }
}

bool buttonStartGame::covered() const {
  return shows(popSLM) || shows(popEasy) || shows(popNormal) || shows(popOpenNor) || shows(popComingSoon);
}

void buttonStartGame::closeAllPopups() {
  show(popSLM, false);
  show(popEasy, false);
  show(popNormal, false);
  show(popOpenNor, false);
  show(popComingSoon, false);
}

// Tells the handler whether to go on: without audioClick the press has no further effect. NEED
// does not fit here, as its bare return is not allowed in a bool method.
bool buttonStartGame::click() {
  if (!need(audioClick, "audioClick")) return false;
  audioClick->play();
  return true;
}

void buttonStartGame::btnPlay() {
  if (!click()) return;
  NEED(popEasy);
  popEasy->setActive(true);
  invoke("showad", 1);
  Bg = false;
}

void buttonStartGame::btnback() {
  pressed = true;
  // Unlike Escape in update(), this only logs when no pop-up is open, and the game keeps running.
  if (Bg && !covered()) {
    engine::log("1");
    return;
  }
  closeAllPopups();
  Bg = true;
}

void buttonStartGame::EasyMode() {
  if (!click()) return;
  // Both references are checked before either changes, so a missing popEasy leaves popSLM as it
  // was.
  NEED(popSLM);
  NEED(popEasy);
  popSLM->setActive(false);
  popEasy->setActive(true);
  Bg = false;
}

void buttonStartGame::NormalMode() {
  if (!click()) return;
  NEED(popSLM);
  NEED(popNormal);
  popSLM->setActive(false);
  popNormal->setActive(true);
  Bg = false;
}

void buttonStartGame::comingSoon() {
  if (!click()) return;
  NEED(popComingSoon);
  popComingSoon->setActive(true);
  Bg = false;
}

void buttonStartGame::buttonOK() {
  closeAllPopups();
  Bg = true;
}

void buttonStartGame::btnNext() {
  if (click()) ++index;
}
void buttonStartGame::btnPreview() {
  if (click()) --index;
}
void buttonStartGame::btnNextEasy() {
  if (click()) ++indexEasy;
}
void buttonStartGame::btnPreviewEasy() {
  if (click()) --indexEasy;
}

void buttonStartGame::Onsound() {
  if (!click()) return;
  // The pause comes before the icon checks, so the sound state changes even when an icon reference
  // is missing.
  engine::AudioListener::setPause(true);
  NEED(btnOnS);
  NEED(btnOffS);
  btnOnS->setActive(false);
  btnOffS->setActive(true);
}

void buttonStartGame::OffSound() {
  if (!click()) return;
  engine::AudioListener::setPause(false);
  NEED(btnOnS);
  NEED(btnOffS);
  btnOnS->setActive(true);
  btnOffS->setActive(false);
}

// Static, so Rate() and the check in describe() apply the same rules. One capital letter in the
// host or an empty package id gives "", and the finished link must still pass isWebUrl.
std::string buttonStartGame::storeLink(const std::string& host, const std::string& packageId) {
  // Scene data names the host: lower case only, so one store is never written two ways.
  for (char c : host)
    if (c >= 'A' && c <= 'Z') return "";
  if (packageId.empty() || !engine::net::validHostName(host)) return "";
  std::string link = hostsettings::storeLink(host, packageId);
  return engine::net::isWebUrl(link) ? link : "";
}

void buttonStartGame::Rate() {
  if (!click()) return;
  std::string link = storeLink(storeHost, packageId);
  if (link.empty()) {
    engine::log("Rate: the store host '" + storeHost + "' or package id '" + packageId +
                "' does not make a store link; nothing opened");
    return;
  }
  engine::net::openUrl(link);
}

void buttonStartGame::enterFirst(int buildIndex, const std::string& name) {
  NEED(audioClickLv);
  audioClickLv->play();
  // A set whose first level is not built yet answers "coming soon" instead of an error.
  if (!scenerefs::built(buildIndex)) {
    comingSoon();
    return;
  }
  // lv1() passes a name and loads by it; EasyLv1() passes none, so its build index is used.
  if (name.empty())
    engine::SceneManager::loadScene(buildIndex);
  else
    engine::SceneManager::loadScene(name);
}

void buttonStartGame::lv1() {
  // If no scene is named "1", indexOf gives a negative index, which built() rejects, so the coming
  // soon pop-up appears.
  enterFirst(engine::SceneManager::indexOf("1"), "1");
}

void buttonStartGame::EasyLv1() {
  // "1" is the Normal set's first level; the Easy set starts right after the Normal one.
  enterFirst(kFirstEasyLevel, "");
}

void buttonStartGame::anasayfa() {
  engine::SceneManager::loadScene(std::string("lv0"));
}

void buttonStartGame::showad() {
  auto* ad = ADManager::_instance.get();
  if (!ad) {
    engine::log("buttonStartGame: no ADManager in this run; the interstitial is skipped");
    return;
  }
  ad->showInsert();
}

engine::ClassInfo buttonStartGame::describe() {
  using B = buttonStartGame;
  return engine::ClassBuilder<B>("buttonStartGame")
      .field("Bg", &B::Bg)
      .field("btnOnS", &B::btnOnS)
      .field("btnOffS", &B::btnOffS)
      .field("clock", &B::clock)
      .field("buttonLV", &B::buttonLV)
      .field("clockE", &B::clockE)
      .field("buttonLVE", &B::buttonLVE)
      .field("audioClick", &B::audioClick)
      .field("audioClickLv", &B::audioClickLv)
      .field("selectlv1to10", &B::selectlv1to10)
      .field("selectlv11to20", &B::selectlv11to20)
      .field("selectEasylv1to10", &B::selectEasylv1to10)
      .field("selectEasylv11to20", &B::selectEasylv11to20)
      .field("selectEasylv21to30", &B::selectEasylv21to30)
      .field("index", &B::index)
      .field("indexEasy", &B::indexEasy)
      .field("buttonN", &B::buttonN)
      .field("buttonP", &B::buttonP)
      .field("buttonNEasy", &B::buttonNEasy)
      .field("buttonPEasy", &B::buttonPEasy)
      .field("popSLM", &B::popSLM)
      .field("popNormal", &B::popNormal)
      .field("popEasy", &B::popEasy)
      .field("popOpenNor", &B::popOpenNor)
      .field("popComingSoon", &B::popComingSoon)
      .field("pressed", &B::pressed)
      .field("storeHost", &B::storeHost)
      .field("packageId", &B::packageId)
      .op("btnPlay", &B::btnPlay)
      .op("btnback", &B::btnback)
      .op("EasyMode", &B::EasyMode)
      .op("NormalMode", &B::NormalMode)
      .op("comingSoon", &B::comingSoon)
      .op("buttonOK", &B::buttonOK)
      .op("btnNext", &B::btnNext)
      .op("btnPreview", &B::btnPreview)
      .op("btnNextEasy", &B::btnNextEasy)
      .op("btnPreviewEasy", &B::btnPreviewEasy)
      .op("Onsound", &B::Onsound)
      .op("OffSound", &B::OffSound)
      .op("Rate", &B::Rate)
      .op("lv1", &B::lv1)
      .op("EasyLv1", &B::EasyLv1)
      .op("anasayfa", &B::anasayfa)
      .op("showad", &B::showad)
      .check([](const B& b, std::string& field, std::string& error) {
        // Pairs each list with its field name and required size, so one loop covers all four. In
        // start() a short list just ends the loop early; here 19 entries in clock are reported
        // against the 20 needed.
        const std::pair<const std::vector<Ref<GameObject>>*, std::pair<const char*, size_t>> lists[] = {
            {&b.clock, {"clock", kNormalEntries}},
            {&b.buttonLV, {"buttonLV", kNormalEntries}},
            {&b.clockE, {"clockE", kEasyEntries}},
            {&b.buttonLVE, {"buttonLVE", kEasyEntries}}};
        for (auto& [list, want] : lists) {
          if (list->size() == want.second) continue;
          field = std::string("buttonStartGame.") + want.first;
          error = "holds " + std::to_string(list->size()) + " entries; it needs " +
                  std::to_string(want.second) +
                  " (one per level of its set, so every progress value finds its entry)";
          return false;
        }
        if (storeLink(b.storeHost, b.packageId).empty()) {
          field = "buttonStartGame.storeHost";
          error = "'" + b.storeHost + "' with package id '" + b.packageId +
                  "' makes no https store link (a host name of letters, digits, '.' and '-')";
          return false;
        }
        return true;
      })
      .build();
}
