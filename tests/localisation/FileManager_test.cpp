/*
 * Tests the text export, first through the plain string helpers IsNumeric and row, then by
 * exporting whole worlds. An export test builds a screen with make(), adds texts, calls
 * exportScene and reads the written bytes back. FileManager works through static members, so what
 * one export has written still counts for the next one in the same test.
 */
#include "localisation/FileManager.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/localisation/LanguageFixture.hpp"

namespace {

using namespace langtest;
namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class FileManagerTest : public LanguageTest {
 protected:
  void SetUp() override {
    LanguageTest::SetUp();
    // The process id keeps test programs that run at the same time out of each other's folder.
    dir = fs::path(::testing::TempDir()) / ("file_manager_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Only the path is set here. The file is not created, so a test can show that a refused export
    // leaves none behind.
    file = (dir / "rows.txt").string();
  }
  void TearDown() override {
    fs::remove_all(dir);
    LanguageTest::TearDown();
  }
  fs::path dir;
  std::string file;
};

TEST(FileManagerRows, NumbersAreLeftOutAndTextsAreEscapedForTheTableSource) {
  struct Numeric {
    const char* text;
    bool numeric;
  };
  // "+." counts as numeric without a single digit, while a second point, a leading space, a second
  // sign or digits outside ASCII make the string a text.
  for (auto [text, numeric] :
       {Numeric{"", true}, Numeric{"12", true}, Numeric{"-3.5", true}, Numeric{"+.", true},
        Numeric{".5", true}, Numeric{"1.2.3", false}, Numeric{" 0", false}, Numeric{"12a", false},
        Numeric{"١٢", false}, Numeric{"+-1", false}})
    EXPECT_EQ(FileManager::IsNumeric(text), numeric) << text;
  struct Row {
    const char *text, *row;
  };
  // The control character is written as a three-digit octal escape. C++ reads at most three octal
  // digits, so the 7 after it stays a character of its own in "\0077".
  for (auto [text, row] :
       {Row{"Play", R"({"1.0","","Play"},)"}, Row{R"(Say "hi")", R"({"1.0","","Say \"hi\""},)"},
        Row{R"(a\b)", R"({"1.0","","a\\b"},)"}, Row{"two\nlines\t", R"({"1.0","","two\nlines\t"},)"},
        Row{"bell\a7", R"({"1.0","","bell\0077"},)"}, Row{"载入中", R"({"1.0","","载入中"},)"}})
    EXPECT_EQ(FileManager::row(text), row) << text;
}

TEST_F(FileManagerTest, PartTextWritesEachNewWordOnceAndOnlyIntoTheChosenFile) {
  make({.area = gnhw::EN});
  lm->printTextArrr = true;
  // Five texts leave two rows: "12" and the empty text count as numeric, and the second "Play" is
  // a repeat.
  for (const char* s : {"Play", "12", "", "Play", "Say \"hi\""}) text("T", s);
  std::ofstream(file) << "old rows\n";
  std::string error;
  ASSERT_TRUE(FileManager::exportScene(w, file, error));
  EXPECT_EQ(slurp(file), "{\"1.0\",\"\",\"Play\"},\n{\"1.0\",\"\",\"Say \\\"hi\\\"\"},\n")
      << "the old file was replaced";
  // A second export in the same run writes no text twice.
  ASSERT_TRUE(FileManager::exportScene(w, file, error));
  EXPECT_EQ(slurp(file), "");
  // Outside an export nothing is written, whatever path is named.
  FileManager::WriteFile(file, "x");
  FileManager::WriteFile((dir / "E:" / "languageconfig.txt").string(), "x");
  EXPECT_EQ(slurp(file), "");
  // The count is not recursive, but a newly made "E:" folder would raise it to 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FileManagerTest, TheManagerMustAllowTheExport) {
  make({.area = gnhw::EN});
  text("T", "Play");
  std::string error;
  EXPECT_FALSE(FileManager::exportScene(w, file, error));
  EXPECT_NE(error.find("printTextArrr"), std::string::npos);
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
