// The diamond counter and its diamonds: registration, pick-up by colour, the per-colour flags.
#include "mechanisms/KCtext.hpp"

#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/ui/Ui.hpp"
#include "mechanisms/KimCuong.hpp"

using namespace engine;

namespace {

// Exercises the diamond counter together with its diamonds, calling the trigger handlers by hand.
// A diamond adds itself to the counter during the first frame. A matching character's touch then
// lowers that colour's count, rewrites its text, re-checks the flags of all colours, and the
// diamond is gone after the following frame. Tests therefore create diamonds, run a frame, touch,
// and run another frame if they look for the object. The counter is shared through a static
// reference, cleared before and after each test.
class DiamondTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    KCtext::textKC = {};
    // The journal is global, so sounds from earlier tests would otherwise show up in the
    // comparison.
    clearAudioJournal();
    GameObject& c = w.createObject("counter");
    counter = &c.addComponent<KCtext>();
    for (auto [field, name] :
         {std::pair{&KCtext::textBl, "blue"}, {&KCtext::textRe, "red"}, {&KCtext::textWh, "white"}}) {
      Text& t = w.createObject(name).addComponent<Text>();
      // A marker text: if it is still there later, the counter never wrote this colour.
      t.text = "scene";
      counter->*field = &t;
    }
    fire = &character("Player");
    ice = &character("PlayerIce");
  }
  void TearDown() override { KCtext::textKC = {}; }

  Collider2D& character(const char* tag) {
    GameObject& g = w.createObject(tag);
    g.setTag(tag);
    return g.addComponent<CapsuleCollider2D>();
  }
  KimCuong& diamond(int index) {
    GameObject& g = w.createObject("diamond" + std::to_string(index));
    auto& d = g.addComponent<KimCuong>();
    // Set after the component is added, so it has to be in place before the first frame, when the
    // diamond registers under this colour.
    d.index = index;
    auto& a = g.addComponent<AudioSource>();
    a.clip = "diamond";
    d.audioDiamond = &a;
    return d;
  }
  const std::string& text(const Ref<Text>& t) { return t->text; }

  World w;
  KCtext* counter = nullptr;
  Collider2D* fire = nullptr;
  Collider2D* ice = nullptr;
};

TEST_F(DiamondTest, CountsShowPerColourAndAPickUpCompletesEveryEmptyColour) {
  diamond(KCtext::kRed);
  diamond(KCtext::kRed);
  KimCuong& white = diamond(KCtext::kWhite);
  w.frame(0.02f);
  EXPECT_EQ(text(counter->textRe), " 2");
  EXPECT_EQ(text(counter->textWh), " 1");
  EXPECT_EQ(text(counter->textBl), "scene");  // no blue diamond ever writes it
  EXPECT_FALSE(counter->blueOK || counter->redOK || counter->whiteOK);

  // White goes from 1 to 0 and blue was 0 all along, so both flags rise; red still has 2 and stays
  // down.
  white.onTriggerEnter2D(*ice);
  EXPECT_EQ(text(counter->textWh), " 0");
  EXPECT_TRUE(counter->whiteOK);
  EXPECT_TRUE(counter->blueOK);  // no blue in this level
  EXPECT_FALSE(counter->redOK);
  EXPECT_EQ(audioJournal(), std::vector<std::string>{"diamond"});
  // A taken diamond is removed with a delay, so the lookup by name needs one more frame.
  w.frame(0.02f);
  EXPECT_EQ(w.find("diamond2"), nullptr);
}

struct PickCase {
  int index;
  const char* tag;
  bool taken;
};
// Index 0 goes to the ice character, 1 to the fire character and 2 to either. Indexes outside 0 to
// 2 belong to nobody.
const PickCase kPicks[] = {
    {0, "PlayerIce", true}, {0, "Player", false},     {1, "Player", true}, {1, "PlayerIce", false},
    {2, "Player", true},    {2, "PlayerIce", true},   {2, "box", false},   {0, "box", false},
    {3, "Player", false},   {-1, "PlayerIce", false},
};

TEST_F(DiamondTest, OnlyTheRightCharacterTakesADiamond) {
  for (const auto& k : kPicks) {
    SCOPED_TRACE(std::to_string(k.index) + " touched by " + k.tag);
    // A fresh world for each row keeps the counts and the single diamond of one row out of the
    // next.
    World level;
    KCtext& c = level.createObject("counter").addComponent<KCtext>();
    for (auto f : {&KCtext::textBl, &KCtext::textRe, &KCtext::textWh})
      c.*f = &level.createObject("t").addComponent<Text>();
    GameObject& g = level.createObject("diamond");
    auto& d = g.addComponent<KimCuong>();
    d.index = k.index;
    d.audioDiamond = &g.addComponent<AudioSource>();
    GameObject& who = level.createObject("who");
    who.setTag(k.tag);
    auto& body = who.addComponent<CircleCollider2D>();
    level.frame(0.02f);
    // Summing the colours lets one check serve each index: a white diamond that is taken moves the
    // sum from 1 to 0, a refused one leaves it as it was.
    const int before = c.kcBl + c.kcRe + c.kcWh;
    d.onTriggerEnter2D(body);
    EXPECT_EQ(c.kcBl + c.kcRe + c.kcWh, before - (k.taken ? 1 : 0));
    level.frame(0.02f);
    EXPECT_EQ(level.find("diamond") == nullptr, k.taken);
  }
}

// Two white diamonds make the count 2. If the second touch counted as well, it would reach 0 and
// raise the white flag with a diamond still lying in the level.
TEST_F(DiamondTest, ADiamondTouchedTwiceInOneStepCountsOnce) {
  KimCuong& a = diamond(KCtext::kWhite);
  diamond(KCtext::kWhite);
  w.frame(0.02f);
  a.onTriggerEnter2D(*fire);
  a.onTriggerEnter2D(*ice);  // same physics step, the diamond is not freed yet
  EXPECT_EQ(counter->kcWh, 1);
  EXPECT_FALSE(counter->whiteOK);
}

// Zero counts alone raise nothing, since the flags are checked at a pick-up and not on every
// frame.
TEST_F(DiamondTest, WithoutDiamondsNoFlagIsEverSet) {
  w.frame(0.02f);
  w.frame(0.02f);
  EXPECT_FALSE(counter->blueOK || counter->redOK || counter->whiteOK);
}

TEST_F(DiamondTest, NegativeCountsShowAndLeaveTheirFlag) {
  w.frame(0.02f);
  // With nothing registered, 0 - 1 gives -1. A flag asks for exactly zero, so blue stays down
  // while red at 0 goes up.
  counter->DestroyKimcuong(KCtext::kBlue);
  EXPECT_EQ(text(counter->textBl), " -1");
  EXPECT_FALSE(counter->blueOK);
  EXPECT_TRUE(counter->redOK);  // the other colours are empty

  // A raised flag stays up within the level.
  counter->InitKc(KCtext::kRed);
  EXPECT_TRUE(counter->redOK);
  counter->DestroyKimcuong(7);  // no colour: counts unchanged, flags re-checked
  EXPECT_EQ(counter->kcRe, 1);
}

TEST_F(DiamondTest, AMissingTextIsReportedAndTheCountStillGoesOn) {
  // Emptied before the first frame, so already the diamond's registration meets the missing text.
  counter->textRe = {};
  std::vector<std::string> lines;
  int id = addLogReceiver([&](std::string_view l) { lines.emplace_back(l); });
  KimCuong& red = diamond(KCtext::kRed);
  w.frame(0.02f);
  red.onTriggerEnter2D(*fire);
  removeLogReceiver(id);
  EXPECT_EQ(counter->kcRe, 0);
  EXPECT_TRUE(counter->redOK);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("textRe"), std::string::npos);
}

TEST_F(DiamondTest, CounterStartUpClearsTheFlagsButKeepsTheCounts) {
  // Registers before the counter's own start-up has run. Start-up must not zero the counts, or a
  // diamond that starts earlier than the counter would be lost.
  counter->InitKc(KCtext::kBlue);
  counter->blueOK = counter->whiteOK = true;
  w.frame(0.02f);
  EXPECT_FALSE(counter->blueOK || counter->whiteOK);
  EXPECT_EQ(counter->kcBl, 1);
}

TEST_F(DiamondTest, WithoutACounterDiamondsRegisterNothingAndStay) {
  World level;
  // Setting up the fixture made a counter, so the reference is emptied before the diamond's first
  // frame.
  KCtext::textKC = {};
  std::vector<std::string> lines;
  int id = addLogReceiver([&](std::string_view l) { lines.emplace_back(l); });
  GameObject& g = level.createObject("diamond");
  auto& d = g.addComponent<KimCuong>();
  d.index = KCtext::kRed;
  d.audioDiamond = &g.addComponent<AudioSource>();
  GameObject& who = level.createObject("fire");
  who.setTag("Player");
  level.frame(0.02f);
  d.onTriggerEnter2D(who.addComponent<CircleCollider2D>());
  level.frame(0.02f);
  removeLogReceiver(id);
  EXPECT_NE(level.find("diamond"), nullptr);
  EXPECT_FALSE(lines.empty());
}

}  // namespace
