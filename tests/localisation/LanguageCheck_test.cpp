/*
 * Tests the language check on small screens built in code and on the game's own tables. A test
 * points the asset root at a temporary folder, places pictures and twins there, and runs
 * checkScene over the world. The problems come back as strings, and the tests search them for a
 * part of the expected message. Adding a twin file and checking again shows which folder satisfies
 * which kind of picture.
 */
#include "localisation/LanguageCheck.hpp"

#include <filesystem>
#include <fstream>

#include "tests/localisation/LanguageFixture.hpp"

namespace {

using namespace langtest;
namespace fs = std::filesystem;

class LanguageCheckTest : public LanguageTest {
 protected:
  void SetUp() override {
    LanguageTest::SetUp();
    // The asset root is shared by the whole process. It is kept here so that TearDown can put it
    // back before the temporary folder is deleted.
    oldRoot = engine::Resources::assetRoot();
    root = fs::path(::testing::TempDir()) / ("language_check_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "ui");
    fs::create_directories(root / "chinese/UI 2.0/2.0");
    engine::Resources::setAssetRoot(root.string());
  }
  void TearDown() override {
    engine::Resources::setAssetRoot(oldRoot);
    fs::remove_all(root);
    LanguageTest::TearDown();
  }
  // A picture of ours: its SVG beside it, with or without lettering.
  engine::Sprite picture(const std::string& name, bool lettering) {
    // The stream is a temporary that closes at the end of the statement, so the SVG is complete on
    // disk before a check reads it. The PNG named below is never written.
    std::ofstream(root / "ui" / (name + ".svg"))
        << "<svg>" << (lettering ? "<text x=\"1\">Go</text>" : "<rect/>") << "</svg>";
    auto s = std::make_shared<engine::SpriteData>();
    s->name = name;
    s->file = "ui/" + name + ".png";
    // The size becomes part of a state twin's name: "go_pressed" at 200 by 80 asks for
    // go_pressed_200_80.png.
    s->width = 200;
    s->height = 80;
    return s;
  }
  std::vector<std::string> check() {
    // A new list for each call means that a second check shows only what is still wrong after a
    // twin was added.
    std::vector<std::string> problems;
    localisation::checkScene(w, "screen.json", problems);
    return problems;
  }
  static bool has(const std::vector<std::string>& ps, const std::string& part) {
    return std::any_of(ps.begin(), ps.end(), [&](auto& p) { return p.find(part) != std::string::npos; });
  }
  std::string oldRoot;
  fs::path root;
};

TEST_F(LanguageCheckTest, LetteredPicturesNeedTheirTwinWhereTheyWillBeFound) {
  make({.area = gnhw::CN});
  auto& sign = w.createObject("Sign", canvas).addComponent<engine::Image>();
  sign.sprite = picture("sign", true);
  auto& plain = w.createObject("Plain", canvas).addComponent<engine::Image>();
  plain.sprite = picture("plain", false);
  auto& b = w.createObject("Button", canvas).addComponent<engine::Button>();
  b.transition = engine::Selectable::Transition::SpriteSwap;
  b.pressedSprite = picture("go_pressed", true);
  auto ps = check();
  EXPECT_TRUE(has(ps,
                  "object 'Canvas/Sign', field 'Image.sprite': zh: \"ui/sign.png\" has lettering; add its "
                  "Chinese twin chinese/UI 2.0/2.0/sign.png"));
  EXPECT_TRUE(has(ps, "add its Chinese twin go_pressed_200_80.png"));
  EXPECT_FALSE(has(ps, "Canvas/Plain"));
  // A twin in another folder does not serve an image; a state twin may sit in any of the four.
  fs::create_directories(root / "chinese/Textures");
  // The content is no real picture. The file's presence under the right name is enough for these
  // expectations.
  std::ofstream(root / "chinese/Textures/sign.png") << "x";
  std::ofstream(root / "chinese/Textures/go_pressed_200_80.png") << "x";
  ps = check();
  // The image still complains, because its twin lies in chinese/Textures and not in chinese/UI
  // 2.0/2.0.
  EXPECT_TRUE(has(ps, "Canvas/Sign"));
  EXPECT_FALSE(has(ps, "go_pressed"));
  std::ofstream(root / "chinese/UI 2.0/2.0/sign.png") << "x";
  EXPECT_FALSE(has(check(), "Canvas/Sign"));
}

TEST_F(LanguageCheckTest, ItemTextsAreCheckedAsTheyWillShow) {
  make({.area = gnhw::CN});
  // No table has a row for "Qzx", so without the ItemTransalte below this text would itself be a
  // problem.
  auto& t = text("Name", "Qzx");
  // The box is deliberately small: thirteen Chinese characters cannot fit in 60 by 30, so the
  // check has to measure transstr and not the three written letters.
  t.gameObject().addComponent<engine::RectTransform>().sizeDelta = {60, 30};
  t.gameObject().addComponent<ItemTransalte>().transstr = "一个很长很长很长很长的名字";
  auto ps = check();
  EXPECT_FALSE(has(ps, "\"Qzx\" has no row")) << "its ItemTransalte gives it its translation";
  EXPECT_TRUE(has(ps, "zh: \"一个很长很长很长很长的名字\" takes"));
}

TEST_F(LanguageCheckTest, TheGameTablesPassTheirOwnRules) {
  std::vector<std::string> problems;
  localisation::checkTables("WenQuanYi Micro Hei", problems);
  // Each problem becomes a failure of its own, so one run lists them all.
  for (auto& p : problems) ADD_FAILURE() << p;
}

}  // namespace
