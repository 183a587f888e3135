// A native ad the game draws itself: on opening it asks the host for the ad's content (a button
// label and picture links), downloads the pictures and shows them; a click is reported to the host.
// Only one native ad shows at a time.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Registry.hpp"
#include "engine/ui/Ui.hpp"

class Native_Selfad : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> adtext;
  engine::Ref<engine::Image> logo;
  engine::Ref<engine::Image> bg;  // the main picture; its object is the visible ad
  bool isDelay = false;
  // Every panel that has opened, by its object's id (never reused); gone ones are skipped.
  static inline std::map<uint64_t, engine::Ref<Native_Selfad>> allAd;

  void onEnable() override;

  void flushAd();
  void onAdClick();
  // The content handler: the host's answer to the request.
  void onContent(const std::string& text);
  // A link is usable when not empty and ending in ".jpg" or ".png" (exactly, case matters).
  static bool imageGeshe(const std::string& link);
  // Downloads `link` into `image` (pivot at the centre).
  void loadImg(engine::Image& image, const std::string& link);

  static engine::ClassInfo describe();
};
