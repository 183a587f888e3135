/*
 * Tests the components that translate or hide objects in a running world. They differ in when they
 * act: some once at their start, which needs a frame, others in the enable step, which runs inside
 * setActive. The tests therefore either call frames() or look at the result right after switching
 * an object on. The expected outcome depends on the region given to make() and on the language the
 * screen is written in.
 */
#include "tests/localisation/LanguageFixture.hpp"

namespace {

using namespace langtest;

class TranslatorsTest : public LanguageTest {};

TEST_F(TranslatorsTest, TranslateObjectOnceAtStartAndTheEnableOneAtEveryShow) {
  make({.area = gnhw::CN});
  // It acts only at its start, in the first frame, so the texts added below the canvas after it
  // are still covered.
  canvas->addComponent<TranslateObject>();
  auto& hud = text("Word", "Level");
  auto& panel = w.createObject("Panel", canvas);
  panel.setActive(false);
  auto& title = text("Title", "You win!", &panel);
  title.gameObject().addComponent<TranslateObject_enable>();
  frames(1);
  EXPECT_EQ(hud.text, "关卡");
  EXPECT_EQ(title.text, "胜利！") << "the canvas walk reaches the hidden panel";
  title.text = "Game over";  // a behaviour wrote its English text again
  // No frame follows before the next check, so the translation has to happen within setActive
  // itself.
  panel.setActive(true);
  EXPECT_EQ(title.text, "游戏结束");
  EXPECT_EQ(logged("Game over"), 1) << "the enable step logs the text it translates";
  panel.setActive(false);
  panel.setActive(true);
  EXPECT_EQ(title.text, "游戏结束") << "translated once stays";
}

TEST_F(TranslatorsTest, TheEnableTranslatorWithoutATextSaysSoAndTranslatesNothing) {
  make({.area = gnhw::CN});
  auto& g = w.createObject("NoText", canvas);
  // The child has a Text with a table row, which shows that the component looks at its own object
  // only and not below it.
  auto& child = text("Child", "PAUSE", &g);
  g.addComponent<TranslateObject_enable>();
  g.setActive(false);
  g.setActive(true);
  EXPECT_EQ(child.text, "PAUSE");
  // Adding the component to an active object already runs its enable step, and switching it off
  // and on runs it again. The notice still comes once.
  EXPECT_EQ(loggedWith("'Canvas/NoText': the object has no Text"), 1);
}

TEST_F(TranslatorsTest, ItemTransalteActsOnlyWhenTheShownLanguageIsNotTheWrittenOne) {
  struct Case {
    gnhw area;
    bool isChinese, acts;
  };
  // It acts exactly when the region's language differs from the written one: CN with an English
  // screen and EN with a Chinese screen act, the other two do not.
  for (const Case& c : {Case{gnhw::CN, false, true}, Case{gnhw::EN, false, false}, Case{gnhw::EN, true, true},
                        Case{gnhw::CN, true, false}}) {
    SCOPED_TRACE(int(c.area) * 10 + c.isChinese);
    // Without this reset the manager from the next make() would find the earlier one, count as a
    // second and remove itself.
    LanguageManager::_instance = {};
    ADManager::_instance = {};
    make({.area = c.area, .isChinese = c.isChinese});
    auto& t = text("Name", "Qzx");
    auto& item = t.gameObject().addComponent<ItemTransalte>();
    item.transstr = "奇兹克斯";
    auto& rawObj = w.createObject("Title", canvas);
    // A RawImage is changed through its texture, which takes the sprite from trancsprite in the
    // same cases in which a Text takes transstr.
    auto& raw = rawObj.addComponent<engine::RawImage>();
    const engine::Sprite english = sprite("title_victory", 600, 90),
                         chinese = sprite("title_victory_zh", 600, 90);
    raw.texture = english;
    rawObj.addComponent<ItemTransalte>().trancsprite = chinese;
    frames(1);
    EXPECT_EQ(t.text, c.acts ? "奇兹克斯" : "Qzx");
    EXPECT_EQ(t.font, c.acts ? "WenQuanYi Micro Hei" : "");
    EXPECT_EQ(raw.texture, c.acts ? chinese : english);
  }
}

TEST_F(TranslatorsTest, EnglishOnlyObjectsHideAgainEachTimeTheyAreShownInChina) {
  make({.area = gnhw::CN});
  w.setBuilding(true);  // fields set before the creation and enable steps, as a scene sets them
  auto& en = w.createObject("EnglishOnly", canvas);
  en.addComponent<Chinese_show>().chinaShow = Chinese_show::showType::english_show;
  auto& zh = w.createObject("ChinaOnly", canvas);
  // chinaShow keeps its default here, and with it the object stays visible in China.
  zh.addComponent<Chinese_show>();
  w.setBuilding(false);
  w.activatePending();
  EXPECT_FALSE(en.activeSelf()) << "its own enable step hides it";
  en.setActive(true);
  // The object hides itself again during the setActive call above, before any frame runs.
  EXPECT_FALSE(en.activeSelf());
  frames(2);
  EXPECT_FALSE(en.activeSelf());
  EXPECT_TRUE(zh.activeSelf());
}

TEST_F(TranslatorsTest, OnlyTheFirstChinaNoticeOfARunShowsItsLoadingObject) {
  make({.area = gnhw::CN});
  auto addNotice = [&](const char* name) {
    auto& notice = w.createObject(name, canvas);
    auto& loading = w.createObject("Loading", &notice);
    loading.setActive(false);
    // The field is set after the component is added, which is early enough because the notice
    // switches its loading object on in the frame that follows.
    notice.addComponent<guoneishow>().loading = &loading;
    return &loading;
  };
  engine::GameObject* first = addNotice("First");
  frames(1);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(guoneishow::hasshow);
  // The first notice has set hasshow for the run, so this one must leave its loading object off.
  engine::GameObject* later = addNotice("Later");
  frames(1);
  EXPECT_FALSE(later->activeSelf());
}

TEST_F(TranslatorsTest, TheChinaNoticeHidesItselfAndItsLoadingObjectElsewhere) {
  make({.area = gnhw::EN});
  auto& notice = w.createObject("Notice", canvas);
  // Here the loading object stands beside the notice and starts active, so its own flag turns
  // false only if the notice switches it off.
  auto& loading = w.createObject("Loading", canvas);
  notice.addComponent<guoneishow>().loading = &loading;
  frames(1);
  EXPECT_FALSE(notice.activeSelf());
  EXPECT_FALSE(loading.activeSelf());
  // A notice outside China must not use up the one showing that a run allows.
  EXPECT_FALSE(guoneishow::hasshow);
}

}  // namespace
