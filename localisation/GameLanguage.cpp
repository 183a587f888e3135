/*
 * Turns the runner's language options into game calls: a region override for ADManager and a text
 * export handed straight to FileManager.
 */
#include "localisation/GameLanguage.hpp"

#include "host/ADManager.hpp"
#include "localisation/FileManager.hpp"

namespace localisation {

// A wrong localeArea fails first, whatever `lang` says, and leaves the override untouched. "zh"
// with "EN" gives CN.
bool chooseRegion(const std::string& lang, const std::string& localeArea, std::string& error) {
  using R = ADManager::gnhw;
  // Stays -1 when neither option names a region.
  int region = -1;
  if (localeArea == "EN")
    region = int(R::EN);
  else if (localeArea == "CN")
    region = int(R::CN);
  else if (localeArea == "APP")
    region = int(R::APP);
  else if (!localeArea.empty())
    return error = "host settings: Locale_area '" + localeArea + "': expected EN, CN or APP", false;
  // The flag wins over the settings file.
  if (lang == "zh") region = int(R::CN);
  if (lang == "en") region = int(R::EN);
  ADManager::regionOverride = region;
  return true;
}

bool exportTexts(engine::World& w, const std::string& file, std::string& error) {
  return FileManager::exportScene(w, file, error);
}

}  // namespace localisation
