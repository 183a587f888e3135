// The runner's language options in the game's terms: --lang and the host settings' Locale_area
// choose the ad manager's build region; --export-texts runs the text export.
#pragma once

#include <string>

#include "localisation/LanguageCheck.hpp"

namespace engine {
class World;
}

namespace localisation {

// "zh" gives CN, "en" EN; without --lang the settings' "EN", "CN" or "APP"; neither: the scene's.
bool chooseRegion(const std::string& lang, const std::string& localeArea, std::string& error);
bool exportTexts(engine::World& w, const std::string& file, std::string& error);

}  // namespace localisation
