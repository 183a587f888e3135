/*
 * Resolves keys to texts through a small table built once, on first use, by looking up each key's
 * English text in LanguageManager's rows. Both forms of get read that table.
 */
#include "localisation/GameTexts.hpp"

#include <set>
#include <vector>

#include "engine/core/Log.hpp"
#include "localisation/LanguageConfig.hpp"
#include "localisation/LanguageManager.hpp"

namespace {

// Keys by the English text of their screenArray row.
constexpr std::pair<const char*, const char*> kKeys[] = {
    {"hint.keys", "← → move    ↑ jump    Tab swap    Esc pause"},
    {"hint.touch", "Touch: hold the round buttons to move, jump and swap"},
};

const std::vector<GameTexts::Row>& table() {
  static const std::vector<GameTexts::Row> rows = [] {
    std::vector<GameTexts::Row> out;
    // A key whose English text matches no row is left out here, so get falls back to the key
    // itself. The texts are kept as pointers into the found row.
    for (auto& [key, english] : kKeys)
      if (const char* const* row = LanguageManager::findRow(english, LanguageManager::kEnglish))
        out.push_back({key, row[1], row[2]});
    return out;
  }();
  return rows;
}

}  // namespace

std::span<const GameTexts::Row> GameTexts::rows() {
  return table();
}

std::string GameTexts::get(std::string_view key, int language) {
  for (const Row& r : table())
    if (key == r.key) return language == kChinese ? r.chinese : r.english;
  static std::set<std::string, std::less<>> reported;
  // emplace's second is true only for a new key, which limits the log to once per key.
  if (reported.emplace(key).second) engine::log("GameTexts: no text for the key '" + std::string(key) + "'");
  return std::string(key);
}

std::string GameTexts::get(std::string_view key) {
  return get(key, LanguageManager::_instance ? LanguageManager::getLanguageType() : language);
}
