/*
 * Pins the contents and order of the translation tables and the way findRow searches them. Column
 * 1 holds the Chinese text and column 2 the English one, apart from row 29, which has them the
 * other way round. Several texts occur in more than one row, so moving a row can change a
 * translation even when no cell changes. The tests read static data only and need no world or
 * manager.
 */
#include "localisation/LanguageConfig.hpp"

#include <gtest/gtest.h>

#include <string>

#include "localisation/LanguageManager.hpp"

namespace {

// Returning std::string makes the comparisons below go by characters. The bare cells are pointers,
// and comparing those would only tell whether two cells share an address.
std::string cell(size_t r, size_t c) {
  return LanguageConfig::languageArray[r][c];
}

TEST(LanguageConfig, HasItsShapeAndTheGivenCells) {
  EXPECT_EQ(std::size(LanguageConfig::languageArray), 155u);
  EXPECT_EQ(std::size(LanguageConfig::languageArray[0]), 3u);
  EXPECT_EQ(LanguageConfig::arlarrLength, 0u);
  for (size_t r = 0; r < LanguageConfig::kRows; ++r) EXPECT_EQ(cell(r, 0), "1.0") << r;

  struct Given {
    size_t row;
    const char *chinese, *english;
  };
  // Many entries come in groups that share a text in one column. Rows 17 and 39 both read "Pistol"
  // but differ in Chinese, and rows 44 and 53 share their Chinese but differ in English.
  const Given given[] = {
      {0, "树叶伪装", "Leaf camouflage"},
      {1, "玩家", "Player"},
      {2, "会员", "VIP"},
      {4, "女战士", "Soldier Woman"},
      {44, "女战士", "Soldier Woman"},
      {53, "女战士", "War Woman"},
      {6, "时尚女孩", "Top Girl"},
      {49, "顶尖女孩", "Top Girl"},
      {7, "简单", "Easy Room"},
      {8, "简单", "Easy Room 2"},
      {9, "中等", "Medium Room"},
      {10, "困难", "Hard Room"},
      {11, "超级困难", "Super Hard Room"},
      {12, "疯狂的", "Insane"},
      {17, "手枪", "Pistol"},
      {39, "皮斯特尔", "Pistol"},
      {25, "暂停", "PAUSE"},
      {26, "灵敏", "Sensibility"},
      {27, "击败", "KILLED"},
      {28, "升级", "LEVEL UP"},
      {29, "BG", "加载"},
      {67, "彩虹猎枪", "Rainbolt Shotgun"},
      {88, "彩虹猎枪", "Rainbow Shottgun"},
      {108, "无", "None"},
      {117, "无", "None"},
      {139, "无", "None"},
      {152, "无", "None"},
      {135, "帽子", "Work Hat"},
      {149, "帽子", "Hat"},
      {154, "太阳眼镜", "Sun Glasses"},
  };
  for (const Given& g : given) {
    EXPECT_EQ(cell(g.row, 1), g.chinese) << "row " << g.row;
    EXPECT_EQ(cell(g.row, 2), g.english) << "row " << g.row;
  }
  // Spelled as the list has them.
  EXPECT_EQ(cell(45, 2), "Busines Man");
  EXPECT_EQ(cell(104, 2), "Womam Classic");
  EXPECT_EQ(cell(131, 2), "Ice Cream...");
  EXPECT_EQ(cell(54, 2), "Rock'in Roll");
  EXPECT_EQ(cell(65, 2), "Rare Rainbow Niper");
}

TEST(LanguageConfig, OurRowsFollowTheTablesRules) {
  // Row 47 repeats row 0; the seven player names: 19 and 21 read alike, the others are translated.
  EXPECT_EQ(cell(47, 1), cell(0, 1));
  EXPECT_EQ(cell(47, 2), cell(0, 2));
  for (size_t r = 18; r <= 24; ++r) {
    EXPECT_FALSE(cell(r, 2).empty()) << r;
    if (r == 19 || r == 21)
      EXPECT_EQ(cell(r, 1), cell(r, 2)) << r;
    else
      EXPECT_NE(cell(r, 1), cell(r, 2)) << r;
  }
  for (size_t r = 0; r < LanguageConfig::kRows; ++r) EXPECT_FALSE(cell(r, 1).empty()) << r;
  // An empty screen table would let the loop below pass without checking a single row.
  ASSERT_GT(LanguageConfig::screenRows, 0u);
  for (size_t r = 0; r < LanguageConfig::screenRows; ++r) {
    EXPECT_STREQ(LanguageConfig::screenArray[r][0], "1.0");
    EXPECT_STRNE(LanguageConfig::screenArray[r][1], "") << r;
    EXPECT_STRNE(LanguageConfig::screenArray[r][2], "") << r;
  }
}

TEST(LanguageConfig, TheFirstMatchingRowWinsAndTheItemTableComesFirst) {
  struct Case {
    const char* text;
    int column;
    const char* other;  // the row's other column
  };
  // "Pistol" meets row 17 before row 39 and so gives 手枪. 加载 is searched in the English column,
  // where row 29 holds it, and gives BG.
  const Case cases[] = {
      {"Pistol", 2, "手枪"},    {"无", 1, "None"},       {"Top Girl", 2, "时尚女孩"},
      {"简单", 1, "Easy Room"}, {"帽子", 1, "Work Hat"}, {"女战士", 1, "Soldier Woman"},
      {"加载", 2, "BG"},        {"Level", 2, "关卡"},    {"关卡", 1, "Level"},
  };
  for (const Case& c : cases) {
    const char* const* row = LanguageManager::findRow(c.text, c.column);
    ASSERT_NE(row, nullptr) << c.text;
    // The text columns are 1 and 2, so 3 minus the searched column is the other one: a search in
    // column 2 is answered from column 1.
    EXPECT_STREQ(row[3 - c.column], c.other) << c.text;
  }
  // This compares addresses: the result must be the table's own row and not just one with equal
  // text. For 无 the candidates are 108, 117, 139 and 152, and the first wins.
  EXPECT_EQ(LanguageManager::findRow("Pistol", 2), LanguageConfig::languageArray[17]);
  EXPECT_EQ(LanguageManager::findRow("无", 1), LanguageConfig::languageArray[108]);
  EXPECT_EQ(LanguageManager::findRow("Qzx", 2), nullptr);
  EXPECT_EQ(LanguageManager::findRow("pistol", 2), nullptr) << "ordinal, case-sensitive";
}

}  // namespace
