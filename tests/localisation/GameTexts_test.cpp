// The keyed text table: every row complete in both languages, keys unique, lookups by language,
// and an unknown key shown as itself and reported once.
#include "localisation/GameTexts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace {

// Walks the table row by row, then tries a key it does not hold, then lookups that leave the
// language to the shared setting. Chinese text is recognised by its bytes: in UTF-8 every byte of
// a non-ASCII character is 0x80 or above, and the cast matters because a signed char would never
// reach that value.
bool hasNonAscii(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

TEST(GameTexts, EveryRowHasAUniqueKeyAndBothLanguages) {
  std::set<std::string> keys;
  ASSERT_FALSE(GameTexts::rows().empty());
  for (const GameTexts::Row& r : GameTexts::rows()) {
    // Comes first because building a std::string from a null pointer is undefined.
    ASSERT_TRUE(r.key && r.chinese && r.english);
    EXPECT_TRUE(keys.insert(r.key).second) << "key '" << r.key << "' twice";
    EXPECT_FALSE(std::string(r.english).empty()) << r.key;
    EXPECT_TRUE(hasNonAscii(r.chinese)) << r.key << ": the Chinese column holds no Chinese";
    // Wrapping one side in std::string compares the contents rather than the two pointers.
    EXPECT_NE(std::string(r.chinese), r.english) << r.key;
    EXPECT_EQ(GameTexts::get(r.key, GameTexts::kChinese), r.chinese);
    EXPECT_EQ(GameTexts::get(r.key, GameTexts::kEnglish), r.english);
    EXPECT_EQ(GameTexts::get(r.key, 7), r.english) << "an unknown language reads English";
  }
  EXPECT_TRUE(keys.count("hint.keys") && keys.count("hint.touch"));
}

TEST(GameTexts, AnUnknownKeyShowsItselfAndIsReportedOnce) {
  std::vector<std::string> lines;
  // The receiver writes into a local vector, so it is removed before that vector goes out of
  // scope.
  int id = engine::addLogReceiver([&](std::string_view l) { lines.emplace_back(l); });
  EXPECT_EQ(GameTexts::get("hint.nothing", GameTexts::kEnglish), "hint.nothing");
  EXPECT_EQ(GameTexts::get("hint.nothing", GameTexts::kChinese), "hint.nothing");
  engine::removeLogReceiver(id);
  // Two lookups in different languages give one line, so the report is per key. The key must not
  // have been looked up earlier in the same process.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("'hint.nothing'"), std::string::npos) << lines[0];
}

TEST(GameTexts, TheScreensLanguageChoosesTheColumn) {
  GameTexts::language = GameTexts::kChinese;
  EXPECT_EQ(GameTexts::get("hint.keys"), GameTexts::get("hint.keys", GameTexts::kChinese));
  // The language is shared by the whole process; ending on English is what later tests in this run
  // will find.
  GameTexts::language = GameTexts::kEnglish;
  EXPECT_EQ(GameTexts::get("hint.keys"), GameTexts::get("hint.keys", GameTexts::kEnglish));
}

}  // namespace
