// The list of game behaviours a scene can name. Each class describes itself beside its own code.
#include "app/GameRegistry.hpp"

#include "characters/FireController.hpp"
#include "characters/IceController.hpp"
#include "characters/cameraControll.hpp"
#include "characters/moveTestObj.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Registry.hpp"
#include "host/ADGGType.hpp"
#include "host/ADManager.hpp"
#include "host/ConstantSdk.hpp"
#include "host/ConstantSdkInfo.hpp"
#include "host/Demo.hpp"
#include "host/HostSettingsFile.hpp"
#include "host/HostStubs.hpp"
#include "host/InertEnable.hpp"
#include "host/MoreScript.hpp"
#include "host/Native_Selfad.hpp"
#include "host/RateGameCallColtrol.hpp"
#include "host/RewardedScript.hpp"
#include "host/TypeControls.hpp"
#include "host/VivoScript.hpp"
#include "host/itemMoreGame.hpp"
#include "host/moreGame.hpp"
#include "host/showiconzidon.hpp"
#include "level/ControlsHint.hpp"
#include "level/GameManagerDemo.hpp"
#include "level/InputManager.hpp"
#include "level/SliderBar.hpp"
#include "level/changeImage.hpp"
#include "level/loadingEnable.hpp"
#include "level/touchButton.hpp"
#include "localisation/Chinese_show.hpp"
#include "localisation/FileManager.hpp"
#include "localisation/GameTexts.hpp"
#include "localisation/ItemTransalte.hpp"
#include "localisation/LanguageConfig.hpp"
#include "localisation/LanguageManager.hpp"
#include "localisation/TranslateObject.hpp"
#include "localisation/TranslateObject_enable.hpp"
#include "localisation/guoneishow.hpp"
#include "mechanisms/KCtext.hpp"
#include "mechanisms/KimCuong.hpp"
#include "mechanisms/OpenDoor.hpp"
#include "mechanisms/TiaController.hpp"
#include "mechanisms/controllerRope.hpp"
#include "mechanisms/controllerRope2.hpp"
#include "mechanisms/dauxich.hpp"
#include "mechanisms/dongBang.hpp"
#include "mechanisms/gatCan.hpp"
#include "mechanisms/moveGround.hpp"
#include "mechanisms/movexich.hpp"
#include "mechanisms/openDoorIce.hpp"
#include "mechanisms/phanLuc.hpp"
#include "mechanisms/tanBang.hpp"
#include "mechanisms/tia.hpp"
#include "mechanisms/tia2.hpp"
#include "mechanisms/tialv3.hpp"
#include "mechanisms/xich.hpp"
#include "menus/AudioControl.hpp"
#include "menus/DebuggerWindow.hpp"
#include "menus/LevelNumberScript.hpp"
#include "menus/LoadingScenesControll.hpp"
#include "menus/MainManuControlScript.hpp"
#include "menus/MenuDemoControl.hpp"
#include "menus/buttonStartGame.hpp"
#include "menus/buttongSoundControl.hpp"
#include "menus/easylevel.hpp"
#include "menus/selectLevel.hpp"
#include "menus/splControl.hpp"

namespace game {

// Fills the engine's process-wide class registry and puts the game's static variables back to
// their starting values. Registration collects the descriptions in a local registry, then passes
// on by name those the global one lacks. The reset touches neither the registry nor the flag that
// guards it, so one registration serves any number of resets. A caller registers before loading a
// scene and resets between worlds, once the old world is gone and before the new one is built, as
// the benchmarks' level player does. A new behaviour needs its own line in the first function, and
// any static it changes needs one in the second.
void registerAllClasses() {
  // Once per process; a test may have registered some classes of its own before.
  static bool done = false;
  // Makes a repeat call cost one test, which matters because each benchmark run registers from its
  // constructor. The flag is a plain bool set before the work starts, so the first call must
  // finish before another thread relies on the registry.
  if (done) return;
  done = true;
  // Gathered apart first, then only what is not there yet is added: a test (or a tool) may have
  // registered some engine or game classes on its own, in any order.
  engine::Registry gathered;
  // This is the local registry, not the global one: every add below goes into it, and nothing is
  // visible to the rest of the program until the loop at the end.
  auto& r = gathered;
  engine::registerEngineClasses(r);
  r.add(FireController::describe());
  r.add(IceController::describe());
  r.add(cameraControll::describe());
  r.add(moveTestObj::describe());
  r.add(OpenDoor::describe());
  r.add(openDoorIce::describe());
  r.add(KCtext::describe());
  r.add(KimCuong::describe());
  r.add(controllerRope::describe());
  r.add(controllerRope2::describe());
  r.add(gatCan::describe());
  r.add(TiaController::describe());
  r.add(moveGround::describe());
  r.add(phanLuc::describe());
  r.add(xich::describe());
  r.add(dauxich::describe());
  r.add(movexich::describe());
  r.add(dongBang::describe());
  r.add(tanBang::describe());
  r.add(tia::describe());
  r.add(tia2::describe());
  r.add(tialv3::describe());
  r.add(InputManager::describe());
  r.add(touchButton::describe());
  r.add(ControlsHint::describe());
  r.add(SliderBar::describe());
  r.add(ADManager::describe());
  r.add(ADGGType::describe());
  r.add(InertEnable::describe());
  // Taken by value on purpose: the elements of a braced list are const, so moving from a reference
  // to one would copy it anyway. The list also needs every describe() in it to return the same
  // type.
  for (auto info :
       {Native_Selfad::describe(), showiconzidon::describe(), moreGame::describe(), DemoScript::describe(),
        Type1Control::describe(), Type2Control::describe(), Type3Control::describe(),
        itemMoreGame::describe(), RewardedScript::describe(), VivoScript::describe(), MoreScript::describe(),
        YszcScripte::describe(), RateGameCallColtrol::describe(), Demo::describe(), AdmobGoster::describe(),
        ImageDownloadHelper::describe()})
    r.add(std::move(info));
  r.add(describeConstantSdk());
  // Menus and scene flow.
  r.add(loadingEnable::describe());
  r.add(changeImage::describe());
  r.add(GameManagerDemo::describe());
  r.add(LoadingScenesControll::describe());
  r.add(MenuDemoControl::describe());
  r.add(AudioControl::describe());
  r.add(buttongSoundControl::describe());
  r.add(splControl::describe());
  r.add(buttonStartGame::describe());
  r.add(MainManuControlScript::describe());
  r.add(easylevel::describe());
  r.add(selectLevel::describe());
  r.add(LevelNumberScript::describe());
  r.add(DebuggerWindow::describe());
  r.add(LanguageConfig::describe());
  r.add(LanguageManager::describe());
  r.add(TranslateObject::describe());
  r.add(TranslateObject_enable::describe());
  r.add(ItemTransalte::describe());
  r.add(Chinese_show::describe());
  r.add(guoneishow::describe());
  r.add(FileManager::describe());
  auto& global = engine::Registry::instance();
  // The name decides, and the entry already there wins. If a test has registered its own class
  // under the name "tia", find() returns it, the gathered "tia" is dropped and the other classes
  // are still added.
  for (const engine::ClassInfo& info : gathered.all())
    if (!global.find(info.name)) global.add(info);
}

// Works from a hand-written list, so a static left out keeps its value from one run to the next.
// The host bridge's backend and the preference store are not handled here; the benchmarks' level
// player replaces those itself when it starts a run.
void resetProcessStatics() {
  InputManager::fire = false;
  // Empties the handle so that nothing reaches an object of the previous world. Code reading it
  // must accept null until a new InputManager exists; the benchmarks' won(), for one, tests the
  // pointer first and answers false.
  InputManager::instance = {};
  InputManager::IM = {};
  // A Die flag left true would end the next benchmark run after its first frame, since over()
  // reads both characters' flags.
  FireController::canMove = FireController::canJump = FireController::Die = FireController::coHS = false;
  IceController::canMove = IceController::canJump = IceController::Die = false;
  OpenDoor::openFire = false;
  openDoorIce::openIce = false;
  controllerRope::down = controllerRope::down1 = controllerRope::down2 = false;
  KCtext::textKC = {};
  ADManager::_instance = {};
  // Not every flag starts at false: this one and enbaleSound below start at true, so a blanket
  // clearing would give a different starting state.
  ADManager::islandscape = true;
  InertEnable::intime = 0;
  // One flag serves all worlds in the process. Two levels alive together share it, which is why
  // the chain benchmark sets it again before each frame.
  xich::len = false;
  GameManagerDemo::Instance = {};
  AudioControl::Instance = {};
  AudioControl::enbaleSound = true;
  // The build region and the language: the --lang choice, the host file's values, the managers.
  ADManager::regionOverride = -1;
  hostsettings::current() = {};
  LanguageManager::_instance = {};
  LanguageManager::changeType = 2;
  LanguageManager::notices.clear();
  // Set outright, so a test that switched the language does not change the texts the next one
  // sees.
  GameTexts::language = GameTexts::kEnglish;
  guoneishow::hasshow = false;
  FileManager::addht.clear();
  FileManager::outputPath.clear();
  // What the host answered and the ads on show.
  moreGame::countPlay = 0;
  ConstantSdk::listMoreApp.reset();
  ConstantSdk::dataHostJson.clear();
  ConstantSdk::IDRewarded.clear();
  Native_Selfad::allAd.clear();
  Type2Control::ObjLoadProfile.reset();
  Demo::autoRotation = false;
  RateGameCallColtrol::Instance = {};
  SDKPlatformManager::_instance.reset();
  // Key state is process-wide too. A replay that ends after a key-down with no matching key-up
  // would otherwise leave that key held when the next run starts.
  engine::Input::reset();
}

}  // namespace game
