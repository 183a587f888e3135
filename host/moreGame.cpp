/*
 * Gives three image buttons a picture and a link, and opens the link of the one that is clicked.
 * Both start methods go through wireButtons(), which stores the link as the argument of the
 * button's click. The choice between catalogue and fallback is therefore made once, at start.
 */
#include "host/moreGame.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/net/Net.hpp"
#include "engine/ui/Binding.hpp"
#include "host/ConstantSdk.hpp"
#include "host/HostSettingsFile.hpp"
#include "host/ImageLoad.hpp"

// `className` must be the name that describe() registers for the component on this object, since
// the click names its receiver by object, class and operation.
void moreGame::wireButtons(const char* className) {
  engine::Ref<engine::Image>* buttons[3] = {&btn_mg1, &btn_mg2, &btn_mg3};
  const auto& catalogue = ConstantSdk::listMoreApp;
  const bool fromCatalogue = catalogue && !catalogue->empty();
  for (size_t k = 0; k < 3; ++k) {
    static const char* kFields[] = {"btn_mg1", "btn_mg2", "btn_mg3"};
    engine::Image* img = need(*buttons[k], kFields[k]);
    if (!img) continue;
    // A button with no catalogue entry of its own keeps its picture and its fallback link.
    std::string link = hostsettings::storeLink(hostsettings::current().moreGames[k]);
    // With a catalogue of 2 entries, buttons 0 and 1 take theirs and button 2 stays on the
    // fallback.
    if (fromCatalogue && k < catalogue->size()) {
      const MoreAppObject& entry = (*catalogue)[k];
      link = entry.url;
      imageload::into(*img, entry.icon, {0, 0}, "Lay dc data anh");
    }
    // Assigning replaces the button's whole click list. An image without a Button still gets its
    // picture but no link.
    if (auto* button = img->gameObject().getComponent<engine::Button>())
      button->onClick = {{.target = &gameObject(),
                          .className = className,
                          .operation = "OnClickMoregame",
                          .argument = engine::Value(link)}};
  }
}

void moreGame::start() {
  wireButtons("moreGame");
}

void moreGame::OnClickMoregame(const std::string& link) {
  // Only web links leave the game (the catalogue's are outside data).
  engine::net::openUrl(link);
}

engine::ClassInfo moreGame::describe() {
  using C = moreGame;
  return engine::ClassBuilder<C>("moreGame")
      .field("isLoadedPlayGame", &C::isLoadedPlayGame)
      .field("btn_mg1", &C::btn_mg1)
      .field("btn_mg2", &C::btn_mg2)
      .field("btn_mg3", &C::btn_mg3)
      .op("OnClickMoregame", &C::OnClickMoregame)
      .build();
}

void DemoScript::start() {
  // The fallbacks are bare package ids; they open as store links like moreGame's.
  wireButtons("DemoScript");
}

void DemoScript::update() {
  if (engine::Input::getKeyDown(engine::Key::Escape)) engine::net::quitApplication();
}

engine::ClassInfo DemoScript::describe() {
  using C = DemoScript;
  using Button = engine::Ref<engine::Image> C::*;
  // The casts are needed because &C::btn_mg1 names an inherited member and so has the type of a
  // moreGame member pointer, not a DemoScript one.
  return engine::ClassBuilder<C>("DemoScript")
      .field("isLoadedPlayGame", static_cast<bool C::*>(&C::isLoadedPlayGame))
      .field("btn_mg1", static_cast<Button>(&C::btn_mg1))
      .field("btn_mg2", static_cast<Button>(&C::btn_mg2))
      .field("btn_mg3", static_cast<Button>(&C::btn_mg3))
      .field("countbanner", &C::countbanner)
      .op("OnClickMoregame", &C::OnClickMoregame)
      .op("LogEventTest", &C::LogEventTest)
      .op("RateGame", &C::RateGame)
      .op("gamePlayOnclick", &C::gamePlayOnclick)
      .op("ShowTimeAds", &C::ShowTimeAds)
      .op("ShowBanner", &C::ShowBanner)
      .build();
}
