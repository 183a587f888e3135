// The two exit doors: each opens for its own character once its diamond colours are complete.
#include <gtest/gtest.h>

#include "app/GameRegistry.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/ui/Ui.hpp"
#include "mechanisms/KCtext.hpp"
#include "mechanisms/OpenDoor.hpp"
#include "mechanisms/openDoorIce.hpp"

using namespace engine;

namespace {

// Drives the two exit doors by handing colliders straight to their trigger handlers, so no physics
// is installed and positions do not matter. The fixture builds a counter, both doors and three
// bodies, then runs one frame to get start-up done. Each fixture test then changes the counter,
// sends stay and exit calls, and reads the result from the static door flags and the animators.
// Those flags and the static counter reference outlive a world, so they are reset around each
// fixture test. Registration is skipped once the door class is known, so tests can run alone or in
// sequence.
void registerDoors() {
  auto& r = Registry::instance();
  if (!r.find("OpenDoor")) game::registerAllClasses();
}

class ExitDoorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    // Raised before the doors exist, so a test that finds them false knows that door start-up
    // lowered them.
    OpenDoor::openFire = openDoorIce::openIce = true;  // left over from the last level
    counter = &w.createObject("counter").addComponent<KCtext>();
    for (auto f : {&KCtext::textBl, &KCtext::textRe, &KCtext::textWh})
      counter->*f = &w.createObject("t").addComponent<Text>();
    GameObject& fd = w.createObject("doorF");
    // Nobody assigns the door's anim here: the door has to pick up the Animator on its own object.
    fireAnim = &fd.addComponent<Animator>();
    fireDoor = &fd.addComponent<OpenDoor>();
    GameObject& id = w.createObject("doorI");
    iceAnim = &id.addComponent<Animator>();
    iceDoor = &id.addComponent<openDoorIce>();
    fire = &character("Player");
    ice = &character("PlayerIce");
    box = &character("box");
    // Runs start-up. Flags on the counter must be set after this frame, because the counter's
    // start-up clears them.
    w.frame(0.02f);
  }
  void TearDown() override {
    KCtext::textKC = {};
    OpenDoor::openFire = openDoorIce::openIce = false;
  }
  Collider2D& character(const char* tag) {
    GameObject& g = w.createObject(tag);
    g.setTag(tag);
    return g.addComponent<CapsuleCollider2D>();
  }
  // Both bools are read because they are set separately: an animator with the two equal counts as
  // neither open nor closed.
  static bool open(const Animator& a) { return a.getBool("isOpen") && !a.getBool("isClose"); }
  static bool closed(const Animator& a) { return !a.getBool("isOpen") && a.getBool("isClose"); }

  World w;
  KCtext* counter = nullptr;
  OpenDoor* fireDoor = nullptr;
  openDoorIce* iceDoor = nullptr;
  Animator *fireAnim = nullptr, *iceAnim = nullptr;
  Collider2D *fire = nullptr, *ice = nullptr, *box = nullptr;
};

TEST_F(ExitDoorTest, ANewLevelStartsWithBothDoorsClosed) {
  EXPECT_FALSE(OpenDoor::openFire);
  EXPECT_FALSE(openDoorIce::openIce);
  EXPECT_EQ(fireDoor->anim.get(), fireAnim);
  EXPECT_EQ(iceDoor->anim.get(), iceAnim);
}

struct DoorCase {
  const char* name;
  bool blue, red, white;
  bool fireOpensFireDoor, iceOpensIceDoor;
};
// Fire needs red and white, ice needs blue and white. With blue and white only the ice door opens,
// and red without white opens nothing.
const DoorCase kDoors[] = {
    {"nothing collected", false, false, false, false, false},
    {"red only", false, true, false, false, false},
    {"red and white", false, true, true, true, false},
    {"blue and white", true, false, true, false, true},
    {"white only", false, false, true, false, false},
    {"all", true, true, true, true, true},
};

TEST_F(ExitDoorTest, EachDoorNeedsItsCharacterAndItsColours) {
  for (const auto& k : kDoors) {
    SCOPED_TRACE(k.name);
    OpenDoor::openFire = openDoorIce::openIce = false;
    counter->blueOK = k.blue;
    counter->redOK = k.red;
    counter->whiteOK = k.white;
    // The wrong character, or a box, never opens a door.
    for (Collider2D* other : {ice, box}) fireDoor->onTriggerStay2D(*other);
    // In the "all" row every colour is complete, so only the check on who is touching can keep the
    // doors shut here.
    for (Collider2D* other : {fire, box}) iceDoor->onTriggerStay2D(*other);
    EXPECT_FALSE(OpenDoor::openFire);
    EXPECT_FALSE(openDoorIce::openIce);
    fireDoor->onTriggerStay2D(*fire);
    iceDoor->onTriggerStay2D(*ice);
    EXPECT_EQ(OpenDoor::openFire, k.fireOpensFireDoor);
    EXPECT_EQ(openDoorIce::openIce, k.iceOpensIceDoor);
    EXPECT_EQ(open(*fireAnim), k.fireOpensFireDoor);
    EXPECT_EQ(open(*iceAnim), k.iceOpensIceDoor);
    // Lowering the static flags at the top of the loop leaves the animators alone. The exits close
    // those, so the open fire door of "red and white" does not leak into "blue and white".
    fireDoor->onTriggerExit2D(*fire);
    iceDoor->onTriggerExit2D(*ice);
  }
}

TEST_F(ExitDoorTest, TheLastDiamondOpensTheDoorTheCharacterIsStandingIn) {
  // Red stands at 1 while blue and white are 0. Taking a blue one makes blue -1 and re-checks all
  // colours, so white at 0 is complete and red at 1 is not.
  counter->InitKc(KCtext::kRed);
  counter->DestroyKimcuong(KCtext::kBlue);  // a blue pick-up elsewhere: white is complete, red is not
  ASSERT_TRUE(counter->whiteOK);
  fireDoor->onTriggerStay2D(*fire);
  EXPECT_FALSE(OpenDoor::openFire);
  counter->DestroyKimcuong(KCtext::kRed);
  // The character has not left in between, so the door must look at the colours on each stay call
  // and not just on entry.
  fireDoor->onTriggerStay2D(*fire);  // the next physics step
  EXPECT_TRUE(OpenDoor::openFire);
  EXPECT_TRUE(open(*fireAnim));
}

TEST_F(ExitDoorTest, LeavingClosesAtOnceAndReEnteringOpensAgain) {
  counter->blueOK = counter->redOK = counter->whiteOK = true;
  fireDoor->onTriggerStay2D(*fire);
  ASSERT_TRUE(OpenDoor::openFire);
  fireDoor->onTriggerExit2D(*ice);  // someone else leaving changes nothing
  EXPECT_TRUE(OpenDoor::openFire);
  fireDoor->onTriggerExit2D(*fire);
  EXPECT_FALSE(OpenDoor::openFire);
  EXPECT_TRUE(closed(*fireAnim));
  fireDoor->onTriggerStay2D(*fire);
  EXPECT_TRUE(OpenDoor::openFire);

  iceDoor->onTriggerStay2D(*ice);
  iceDoor->onTriggerExit2D(*ice);
  EXPECT_FALSE(openDoorIce::openIce);
  EXPECT_TRUE(closed(*iceAnim));
}

TEST_F(ExitDoorTest, WithoutACounterTheDoorsNeverOpen) {
  // The counter object stays alive in the world; just the static reference is emptied.
  KCtext::textKC = {};
  fireDoor->onTriggerStay2D(*fire);
  iceDoor->onTriggerStay2D(*ice);
  EXPECT_FALSE(OpenDoor::openFire);
  EXPECT_FALSE(openDoorIce::openIce);
}

TEST_F(ExitDoorTest, ADoorWithoutAnAnimatorStillOpensForTheWinAndSaysSoOnce) {
  registerDoors();
  // The doors live in a second world while the counter stays in the fixture's, so they can only
  // reach it through the static reference. No frame runs here, the handlers are called directly.
  World level;
  OpenDoor& door = level.createObject("bare door").addComponent<OpenDoor>();
  openDoorIce& other = level.createObject("bare ice door").addComponent<openDoorIce>();
  std::vector<std::string> lines;
  // The receiver writes into a local vector, so it has to be removed before that vector goes away.
  int id = addLogReceiver([&](std::string_view l) { lines.emplace_back(l); });
  counter->redOK = counter->blueOK = counter->whiteOK = true;
  for (int i = 0; i < 3; ++i) {
    door.onTriggerStay2D(*fire);
    other.onTriggerStay2D(*ice);
  }
  EXPECT_TRUE(OpenDoor::openFire);
  EXPECT_TRUE(openDoorIce::openIce);
  door.onTriggerExit2D(*fire);
  EXPECT_FALSE(OpenDoor::openFire);
  removeLogReceiver(id);
  // Comparing the whole list also catches repeats: three stay calls per door must leave one line
  // each, in the order the doors were first touched.
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "OpenDoor on 'bare door': field 'anim' is empty; add an Animator to the door (it opens "
                "unseen) (what needs it is skipped until then)",
                "openDoorIce on 'bare ice door': field 'anim' is empty; add an Animator to the door (it "
                "opens unseen) (what needs it is skipped until then)"}));
}

// One implementation under two registered names, each with the fields and static flag scenes and
// dumps know.
TEST(ExitDoorClasses, BothNamesAndTheirFieldsStay) {
  registerDoors();
  struct Case {
    const char* name;
    const char* flag;
  };
  // Names and order of the fields are both compared, and the flag must be the sole static of its
  // class.
  for (Case c : {Case{"OpenDoor", "openFire"}, Case{"openDoorIce", "openIce"}}) {
    const ClassInfo* info = Registry::instance().find(c.name);
    ASSERT_NE(info, nullptr) << c.name;
    std::vector<std::string> fields, statics;
    for (auto& f : info->fields) fields.push_back(f.name);
    for (auto& s : info->statics) statics.push_back(s.name);
    EXPECT_EQ(fields, (std::vector<std::string>{"anim", "audioOpen"})) << c.name;
    EXPECT_EQ(statics, std::vector<std::string>{c.flag}) << c.name;
  }
}

}  // namespace
