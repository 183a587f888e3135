#include "localisation/GameTexts.hpp"

#include <set>

#include "engine/core/Log.hpp"

namespace {

// The arrows are in the game font; keep to glyphs it has (the text library has no fallback).
constexpr GameTexts::Row kRows[] = {
    {"hint.keys", "← → 移动    ↑ 跳跃    Tab 换人    Esc 暂停",
     "← → move    ↑ jump    Tab swap    Esc pause"},
    {"hint.touch", "触屏：按住圆形按钮移动、跳跃、换人",
     "Touch: hold the round buttons to move, jump and swap"},
};

}  // namespace

std::span<const GameTexts::Row> GameTexts::rows() {
  return kRows;
}

std::string GameTexts::get(std::string_view key, int language) {
  for (const Row& r : kRows)
    if (key == r.key) return language == kChinese ? r.chinese : r.english;
  static std::set<std::string, std::less<>> reported;
  if (reported.emplace(key).second) engine::log("GameTexts: no text for the key '" + std::string(key) + "'");
  return std::string(key);
}
