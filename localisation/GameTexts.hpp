// The game's own interface texts, by key, in Chinese and English. A screen asks for its texts by
// key, so that a change of language only has to pick the other column.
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
  // The text of `key` in the language the screens show now.
  static std::string get(std::string_view key) { return get(key, language); }

  // The language the screens show: English until a language setting says otherwise.
  static inline int language = kEnglish;
};
