// libFuzzer harness: what the host activity hands the game. The input's first byte picks the
// reader: the native ad's content text (read, then handed to a live native ad panel), a message to
// "ADManager" (a method name line, then its text), or a host settings file with the game's keys.
// Corpus: tests/fuzz/corpus/host/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/GameRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/host/JavaBridge.hpp"
#include "engine/host/SimulatedHost.hpp"
#include "engine/net/Net.hpp"
#include "engine/ui/Ui.hpp"
#include "host/ADManager.hpp"
#include "host/HostContract.hpp"
#include "host/NativeAdContent.hpp"
#include "host/Native_Selfad.hpp"

namespace {

// A world with the ad manager and one native ad panel, answering downloads from memory (nothing).
void deliverToPanel(const std::string& method, const std::string& text) {
  engine::World w;
  ADManager::_instance = {};
  engine::net::installNet(w);
  auto& g = w.createObject("ADManager");
  g.addComponent<ADManager>().ggtype = 1;
  auto& panel = w.createObject("Native");
  panel.setActive(false);
  auto& bg = w.createObject("bg", &panel);
  auto& ad = panel.addComponent<Native_Selfad>();
  ad.bg = &bg.addComponent<engine::Image>();
  ad.adtext = &w.createObject("t", &bg).addComponent<engine::Text>();
  ad.logo = &w.createObject("l", &bg).addComponent<engine::Image>();
  panel.setActive(true);
  engine::JavaBridge::sendMessage("ADManager", method, text);
  for (int i = 0; i < 3; ++i) {
    engine::JavaBridge::deliver();
    w.frame(0.02f);
  }
  Native_Selfad::allAd.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    game::registerAllClasses();
    engine::setLogToStderr(false);
    engine::net::setHeadless(true);
    engine::net::setDownloadSource([](const std::string&, std::vector<unsigned char>&, std::string& e) {
      return e = "not served", false;
    });
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      NativeAdContent content;
      std::string error;
      NativeAdContent::parse(in, content, error);
      deliverToPanel("onRetrurnBtnStr", std::string(in));
      break;
    }
    case 1: {
      size_t nl = in.find('\n');
      deliverToPanel(std::string(in.substr(0, nl)),
                     nl == std::string_view::npos ? "" : std::string(in.substr(nl + 1)));
      break;
    }
    default: {
      engine::HostSettings s;
      std::string error;
      auto names = hostcontract::simulatedHostNames();
      engine::HostSettings::parse(std::string(in), "fuzz.txt", s, error, &names.gameKeys);
      break;
    }
  }
  return 0;
}
