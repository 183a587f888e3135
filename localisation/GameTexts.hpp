// Texts a behaviour writes itself (not a scene's), by key. Each key names a row of
// LanguageConfig.screenArray, so these texts share the table, the check and the glyph rules with
// everything the language manager translates.
#pragma once

#include <span>
#include <string>
#include <string_view>

class GameTexts {
 public:
  // Language codes of the two columns.
  static constexpr int kChinese = 1, kEnglish = 2;

  struct Row {
    const char* key;
    const char* chinese;
    const char* english;
  };
  // Every row, in table order; keys are unique.
  static std::span<const Row> rows();
  // The text of `key` in `language` (any code but kChinese reads English); the key itself, logged
  // once, when no row has it, so a missing text shows where it belongs.
  static std::string get(std::string_view key, int language);
  // The text of `key` in the language shown: the language manager's while one lives, else
  // `language`.
  static std::string get(std::string_view key);

  // The language without a language manager (tests, tools): English unless set.
  static inline int language = kEnglish;
};
