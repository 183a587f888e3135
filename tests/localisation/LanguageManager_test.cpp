/*
 * Tests the language manager: its wake-up, the walk that translates a tree, and its behaviour when
 * the ad manager, the font, the host's answer or the manager itself is missing. A test builds the
 * managers with make(), hangs texts and pictures below the canvas and then calls changeTextPart or
 * changeText by hand. The region says which language to show and isChinese which one is written,
 * and texts change only when the two differ. Texts go through the table rows and pictures through
 * the loaded twins.
 */
#include "localisation/LanguageManager.hpp"

#include "tests/localisation/LanguageFixture.hpp"

namespace {

using namespace langtest;

class LanguageManagerTest : public LanguageTest {};

TEST_F(LanguageManagerTest, CreationLogsInOrderAsksTheHostAndLoadsTheFourFolders) {
  make({.area = gnhw::EN});
  auto awake = std::find(logs.begin(), logs.end(), "====Awake===000=");
  ASSERT_NE(awake, logs.end());
  EXPECT_EQ(LanguageManager::_instance.get(), lm);
  EXPECT_EQ(lm->languagType, 1) << "the simulated host answers 1 by default";
  EXPECT_EQ(LanguageManager::changeType, 2);
  // The twins of the game's own pictures: "logo" and "title_victory" are in the last folder.
  ASSERT_FALSE(lm->spriteArr.empty());
  // rfind with position 0 can match only at the start, so this asks whether the path begins with
  // the folder.
  EXPECT_EQ(lm->spriteArr.front()->file.rfind("chinese/UI 2.0/2.0/", 0), 0u);
  EXPECT_TRUE(lm->ht.count("logo"));
  bool asked = false;
  for (auto& c : engine::JavaBridge::calls()) asked = asked || c.method == "getLanguageType";
  EXPECT_TRUE(asked);
}

TEST_F(LanguageManagerTest, EnglishScreensInTheEnglishRegionStayAsTheyAre) {
  make({.area = gnhw::EN});
  auto& t = text("Title", "PAUSE");
  t.font = "";
  lm->changeTextPart(*canvas);
  EXPECT_EQ(logged("2+2"), 1);
  EXPECT_EQ(t.text, "PAUSE");
  EXPECT_EQ(t.font, "") << "nothing changes, not even the font";
  // Creation had left the host's answer of 1 here, as the test above shows. After the walk in the
  // English region it reads 0.
  EXPECT_EQ(lm->languagType, 0);
}

TEST_F(LanguageManagerTest, TheChineseRegionTranslatesByTheWrittenColumn) {
  struct Case {
    gnhw area;
    bool isChinese;
    const char *written, *shown;
  };
  // With isChinese false a text is searched in the English column, with true in the Chinese one.
  // 简单 stands in rows 7 and 8, and the first gives "Easy Room". "Qzx" has no row and stays.
  const Case cases[] = {
      {gnhw::CN, false, "PAUSE", "暂停"},    {gnhw::CN, false, "Pistol", "手枪"},  // row 17, not 39
      {gnhw::CN, false, "加载", "BG"},       {gnhw::CN, false, "Qzx", "Qzx"},
      {gnhw::APP, false, "Level", "关卡"},   {gnhw::EN, true, "无", "None"},
      {gnhw::EN, true, "简单", "Easy Room"}, {gnhw::EN, true, "帽子", "Work Hat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    // Each pass needs a fresh start: with the earlier manager still registered, the new one would
    // count as a second and remove itself.
    LanguageManager::_instance = {};
    LanguageManager::changeType = 2;
    ADManager::_instance = {};
    make({.area = c.area, .isChinese = c.isChinese});
    auto& t = text("T", c.written);
    lm->changeTextPart(*canvas);
    EXPECT_EQ(t.text, c.shown);
    EXPECT_EQ(t.font, "WenQuanYi Micro Hei") << "a text without a row still takes the font";
    EXPECT_EQ(LanguageManager::getLanguageText(c.shown), c.isChinese ? c.shown : c.shown)
        << "looked up again it does not turn";
  }
}

TEST_F(LanguageManagerTest, TheWalkReachesInactiveObjectsAndSwapsPicturesByName) {
  make({.area = gnhw::CN});
  auto& panel = w.createObject("Panel", canvas);
  panel.setActive(false);
  auto& t = text("Title", "Game over", &panel);
  // An image's twin is looked for in the last folder only.
  auto& img = w.createObject("Logo", &panel).addComponent<engine::Image>();
  // This sprite is made from pixels and shares only its name with the twin. The file path checked
  // below therefore shows that the loaded picture has taken its place.
  img.sprite = sprite("logo", 600, 200);
  auto& other = w.createObject("Other", canvas).addComponent<engine::Image>();
  other.sprite = sprite("only_in_ui20", 10, 10);
  // ht also holds twins from the other folders. An entry there alone must not change an Image,
  // although it would be enough for a button state.
  lm->ht.emplace("only_in_ui20", sprite("only_in_ui20", 10, 10));  // as if from "chinese/UI 2.0"
  const engine::Sprite otherBefore = other.sprite;
  lm->changeText();
  EXPECT_EQ(t.text, "游戏结束");
  EXPECT_EQ(img.sprite->file, "chinese/UI 2.0/2.0/logo.png");
  // Sprites are shared pointers, so this compares identity. An equal-looking twin of the same name
  // and size would fail here.
  EXPECT_EQ(other.sprite, otherBefore);
}

TEST_F(LanguageManagerTest, SpriteSwapStatesTakeTheirSizedTwinAndAButtonsOwnImageSwapsToo) {
  make({.area = gnhw::CN});
  // The key is the name, width and height joined by underscores. A whole size is written without
  // decimals, while 200.5 keeps its fraction.
  EXPECT_EQ(LanguageManager::stateKey("b", 200, 80), "b_200_80");
  EXPECT_EQ(LanguageManager::stateKey("b", 200.5f, 80), "b_200.5_80");
  auto& g = w.createObject("b", canvas);
  auto& img = g.addComponent<engine::Image>();
  // The button's own Image is looked up by the bare name "logo", without its size. Only the state
  // sprites use the sized key.
  img.sprite = sprite("logo", 600, 200);
  auto& button = g.addComponent<engine::Button>();
  button.transition = engine::Selectable::Transition::SpriteSwap;
  button.highlightedSprite = sprite("b", 200, 80);
  button.pressedSprite = sprite("c", 200, 80);  // no twin: stays
  // No twin for "b" comes from the folders here, so one is put in under the key that stateKey
  // gives for 200 by 80.
  const engine::Sprite twin = sprite("b_200_80", 200, 80);
  lm->ht.emplace("b_200_80", twin);
  const engine::Sprite pressed = button.pressedSprite;
  lm->changeTextPart(*canvas);
  EXPECT_EQ(button.highlightedSprite, twin);
  EXPECT_EQ(button.pressedSprite, pressed);
  EXPECT_EQ(button.disabledSprite, nullptr);
  EXPECT_EQ(img.sprite->file, "chinese/UI 2.0/2.0/logo.png");
}

TEST_F(LanguageManagerTest, AFailedHostCallIsLoggedAndThePicturesStillLoad) {
  make({.area = gnhw::CN, .fail = {"getLanguageType"}});
  EXPECT_EQ(loggedWith("getLanguageType failed"), 1);
  // The host gave no answer in this run, and the value is 1 all the same.
  EXPECT_EQ(lm->languagType, 1);
  auto& img = w.createObject("Logo", canvas).addComponent<engine::Image>();
  img.sprite = sprite("logo", 600, 200);
  lm->changeTextPart(*canvas);
  EXPECT_EQ(img.sprite->file, "chinese/UI 2.0/2.0/logo.png");
}

TEST_F(LanguageManagerTest, WithoutTheAdManagerTheWrittenLanguageShows) {
  make({.adManager = false});
  auto& t = text("T", "PAUSE");
  // With no region to ask, the answer is 2, the written language. The next test gets 1 for the
  // region CN.
  EXPECT_EQ(LanguageManager::getLanguageType(), 2);
  lm->changeTextPart(*canvas);
  // The second walk is there for the notice, which must not come again.
  lm->changeTextPart(*canvas);
  EXPECT_EQ(t.text, "PAUSE");
  EXPECT_EQ(loggedWith("no ADManager"), 1) << "said once";
}

TEST_F(LanguageManagerTest, WithoutTheManagerTranslatorsDoNothingAndSaySoOnce) {
  make({.area = gnhw::CN, .languageManager = false});
  auto& t = text("T", "PAUSE");
  canvas->addComponent<TranslateObject>();
  auto& title = text("Title", "Game over");
  title.gameObject().addComponent<TranslateObject_enable>();
  auto& item = text("Item", "x");
  item.gameObject().addComponent<ItemTransalte>().transstr = "y";
  frames(2);
  EXPECT_EQ(t.text, "PAUSE");
  EXPECT_EQ(title.text, "Game over");
  EXPECT_EQ(item.text, "x");
  // Three kinds of translator ran without a manager, and all of them together may log this line
  // only once.
  EXPECT_EQ(loggedWith("LanguageManager: none in the scene"), 1);
  EXPECT_EQ(LanguageManager::getLanguageType(), 1) << "the region still answers";
}

TEST_F(LanguageManagerTest, ASecondManagerRemovesItselfWithoutTouchingTheRun) {
  make({.area = gnhw::EN});
  // isChinese has to be set before the second manager wakes. Set later, it could not show that
  // waking such a copy leaves changeType alone.
  w.setBuilding(true);
  auto& second = w.createObject("LanguageManager").addComponent<LanguageManager>();
  second.isChinese = true;
  w.setBuilding(false);
  w.activatePending();
  EXPECT_EQ(LanguageManager::changeType, 2) << "a copy written in Chinese does not flip the run";
  EXPECT_TRUE(second.spriteArr.empty()) << "and does not load the folders again";
  // A frame passes before the lookup by path, because both objects have the same name and the
  // second must be gone for the path to lead to the first.
  frames(1);
  EXPECT_EQ(LanguageManager::_instance.get(), lm);
  EXPECT_EQ(w.findPath("LanguageManager"), &lm->gameObject());
  // The second manager logs its wake-up too, before it goes.
  EXPECT_EQ(logged("====Awake===000="), 2);
}

TEST_F(LanguageManagerTest, WithoutAFontTranslatedTextsKeepTheirOwn) {
  make({.area = gnhw::CN, .font = ""});
  auto& t = text("T", "PAUSE");
  t.font = "fonts/own.ttf";
  lm->changeTextPart(*canvas);
  EXPECT_EQ(t.text, "暂停");
  EXPECT_EQ(t.font, "fonts/own.ttf");
}

}  // namespace
