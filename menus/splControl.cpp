#include "menus/splControl.hpp"

#include "engine/core/SceneManager.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Ui.hpp"
#include "host/ConstantSdk.hpp"

namespace {
constexpr int kAfterSplash = 1;
}

void splControl::awake() {
  // The guarded start-up, checked step by step instead of caught: the only step that can fail is
  // hiding a pop-up the scene did not set.
  if (!popupNetwork) {
    // Loading from inside the splash's own creation would tear the scene down half built: the
    // delayed call leaves in the first frame.
    invoke("TaskOnClickPopUp", 0);
    return;
  }
  popupNetwork->setActive(false);
  call("CheckNetWorkError1");
  ConstantSdk::IDRewarded = "";
}

void splControl::TaskOnClickPopUp() {
  engine::SceneManager::loadScene(kAfterSplash);
}

void splControl::CheckNetWorkError1() {
  startRoutine(offer());
}

void splControl::CheckNetWorkError2() {
  startRoutine(offer());
}

engine::Routine splControl::offer() {
  co_await engine::WaitSeconds{kOfferAfter};
  if (!need(popupNetwork, "popupNetwork")) co_return;
  popupNetwork->setActive(true);
  if (!need(btnStartGame, "btnStartGame")) co_return;
  btnStartGame->onClick.push_back(
      {.target = &gameObject(), .className = "splControl", .operation = "TaskOnClickPopUp", .argument = {}});
}

engine::ClassInfo splControl::describe() {
  return engine::ClassBuilder<splControl>("splControl")
      .field("popupNetwork", &splControl::popupNetwork)
      .field("btnStartGame", &splControl::btnStartGame)
      .op("TaskOnClickPopUp", &splControl::TaskOnClickPopUp)
      .op("CheckNetWorkError1", &splControl::CheckNetWorkError1)
      .op("CheckNetWorkError2", &splControl::CheckNetWorkError2)
      .check([](const splControl& s, std::string& field, std::string& error) {
        // A running game works around both (see awake()); the checker points them out.
        if (!engine::World::current().checkingScenes()) return true;
        if (!s.popupNetwork) {
          field = "splControl.popupNetwork";
          error = "the splash needs its network pop-up (without it the splash leaves at once)";
          return false;
        }
        if (!s.btnStartGame) {
          field = "splControl.btnStartGame";
          error = "the network pop-up needs its start button (without it the pop-up cannot be left)";
          return false;
        }
        return true;
      })
      .build();
}
