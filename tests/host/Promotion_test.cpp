// The promotion panels: list layouts, the exit dialog's random game, the more-games buttons with and
// without a catalogue, store links, and the native icon requests.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "host/ConstantSdk.hpp"
#include "host/TypeControls.hpp"
#include "host/itemMoreGame.hpp"
#include "host/moreGame.hpp"
#include "host/showiconzidon.hpp"
#include "tests/host/HostWorld.hpp"

namespace {

using engine::Vec2;
using Links = std::vector<std::string>;

// The catalogue and the kept profiles are static and outlive a world, so they are cleared on both
// sides of each test; otherwise one test's entries would change the next one's tiles.
class PromotionTest : public HostWorld {
 protected:
  void SetUp() override {
    HostWorld::SetUp();
    ConstantSdk::listMoreApp.reset();
    Type2Control::ObjLoadProfile.reset();
  }
  void TearDown() override {
    ConstantSdk::listMoreApp.reset();
    Type2Control::ObjLoadProfile.reset();
    HostWorld::TearDown();
  }
  // An inactive tile template with its item, image and rectangle.
  engine::GameObject& tileTemplate() {
    auto& t = uiObject("Tile");
    // Switched off before the item is added, so the template does not come alive itself while it
    // is being wired.
    t.setActive(false);
    auto& item = t.addComponent<itemMoreGame>();
    item._img = &t.addComponent<engine::Image>();
    item._rect = t.getComponent<engine::RectTransform>();
    return t;
  }
  // The list's own object is the view and its Content child takes the tiles. The tiles are built
  // in the next frame, so a test can still change fields of the returned list before it calls
  // frames().
  template <class List>
  List& list(int profiles, Vec2 size, Vec2 gap, Vec2 view = {200, 300}) {
    auto& g = uiObject("List");
    g.getComponent<engine::RectTransform>()->sizeDelta = view;
    auto& content = uiObject("Content", &g);
    auto& l = g.addComponent<List>();
    l._rect = g.getComponent<engine::RectTransform>();
    l._rectContent = content.getComponent<engine::RectTransform>();
    l.sizeObj = size;
    l.distanceObj = gap;
    l.ObjProfile.resize(size_t(profiles));
    for (int i = 0; i < profiles; ++i) l.ObjProfile[size_t(i)]._package = "pkg." + std::to_string(i);
    l.ObjMore = &tileTemplate();
    return l;
  }
  // Tiles made under `content`, in order: (package link, anchored position).
  std::vector<std::pair<std::string, Vec2>> tiles(engine::RectTransform& content) {
    std::vector<std::pair<std::string, Vec2>> out;
    for (auto* t : content.gameObject().transform().children())
      if (auto* item = t->gameObject().getComponent<itemMoreGame>())
        out.push_back(
            {item->urlMore, t->gameObject().getComponent<engine::RectTransform>()->anchoredPosition});
    return out;
  }
  // Does not encode the id; a test whose id needs encoding passes it already encoded.
  static std::string store(const std::string& id) {
    return "https://play.google.com/store/apps/details?id=" + id;
  }
};

TEST_F(PromotionTest, VerticalListStacksUpFromTheBottom) {
  adManager();
  auto& l = list<Type1Control>(3, {60, 100}, {0, 20});
  frames(1);
  // Three tiles of 100, two gaps of 20 and 100 more: 300 + 40 + 100 = 440.
  EXPECT_EQ(l._rectContent->sizeDelta.y, 440);
  auto t = tiles(*l._rectContent);
  ASSERT_EQ(t.size(), 3u);
  // Each tile is 100 + 20 = 120 above the one before, so the first profile ends up lowest.
  EXPECT_EQ(t[0].second.y, -340);
  EXPECT_EQ(t[1].second.y, -220);
  EXPECT_EQ(t[2].second.y, -100);
  EXPECT_EQ(t[0].second.x, 100) << "centred in the 200-wide view";
  EXPECT_EQ(t[0].first, store("pkg.0"));
  EXPECT_EQ(l._rect->sizeDelta, (Vec2{200, 300})) << "a zero SizeScrollView keeps the scene size";
}

TEST_F(PromotionTest, HorizontalListRunsRightToLeft) {
  adManager();
  auto& l = list<Type2Control>(2, {80, 60}, {10, 0});
  // A size other than zero replaces the 200 x 300 view that list() set.
  l.SizeScrollView = {300, 120};
  frames(1);
  // The same sum along x: 2 * 80 + 10 + 100 = 270.
  EXPECT_EQ(l._rectContent->sizeDelta.x, 270);
  EXPECT_EQ(l._rect->sizeDelta, (Vec2{300, 120}));
  auto t = tiles(*l._rectContent);
  ASSERT_EQ(t.size(), 2u);
  // The step is 80 + 10 = 90 to the left, so the first profile is the rightmost.
  EXPECT_EQ(t[0].second, (Vec2{180, -60}));
  EXPECT_EQ(t[1].second, (Vec2{90, -60}));
}

// With a catalogue the list waits for each picture: a slot per entry, a tile per arrived picture,
// and the slots kept for the next opening.
TEST_F(PromotionTest, HorizontalListFromTheCatalogueFillsOnlyArrivedSlots) {
  adManager();
  served["https://cdn.example.com/0.png"] = pngBytes(4, 4);
  served["https://cdn.example.com/2.png"] = pngBytes(4, 4);
  ConstantSdk::listMoreApp.emplace();
  for (int i = 0; i < 3; ++i)
    ConstantSdk::listMoreApp->push_back({.icon = "https://cdn.example.com/" + std::to_string(i) + ".png",
                                         .package_name = "cat." + std::to_string(i)});
  // The single scene profile must give way to the catalogue; if it were used, a pkg.0 tile would
  // appear.
  auto& l = list<Type2Control>(1, {80, 60}, {10, 0});
  frames(3);
  // Room is kept for all three slots, the failed one included: 240 + 20 + 100 = 360.
  EXPECT_EQ(l._rectContent->sizeDelta.x, 80 * 3 + 20 + 100);
  auto t = tiles(*l._rectContent);
  ASSERT_EQ(t.size(), 2u) << "entry 1's picture never came";
  EXPECT_EQ(t[0].first, store("cat.0"));
  EXPECT_EQ(t[1].first, store("cat.2"));
  ASSERT_TRUE(Type2Control::ObjLoadProfile);
  EXPECT_EQ(Type2Control::ObjLoadProfile->size(), 3u);
  EXPECT_EQ((*Type2Control::ObjLoadProfile)[2]._sprite->pivot, (Vec2{0, 0}));

  // From here on the record tells only of the second list.
  requested.clear();
  auto& again = list<Type2Control>(1, {80, 60}, {10, 0});
  frames(1);
  EXPECT_TRUE(requested.empty()) << "the kept profiles are used";
  // The entry that failed is not asked for again, so its tile is missing here too.
  EXPECT_EQ(tiles(*again._rectContent).size(), 2u);
}

TEST_F(PromotionTest, ExitDialogPicksFromTheSeededSourceAndOpensItsStoreLink) {
  adManager();
  // A fixed seed repeats the same pick in each run. The checks still read it from the dialog and
  // do not rely on a certain value.
  w.seed(5);
  auto& g = uiObject("Exit");
  auto& d = g.addComponent<Type3Control>();
  d.ObjProfile.resize(4);
  // A raw & would end the id and start another query parameter. If 2 is picked, the id "id 2&x"
  // has to open as id%202%26x.
  for (int i = 0; i < 4; ++i) d.ObjProfile[size_t(i)]._package = "id " + std::to_string(i) + "&x";
  d.ObjMore = &tileTemplate();
  frames(1);
  ASSERT_GE(d.a, 0);
  ASSERT_LT(d.a, 4);
  d.ClickMe();
  EXPECT_EQ(engine::net::openedUrls(), (Links{store("id%20" + std::to_string(d.a) + "%26x")}));
  EXPECT_EQ(g.transform().childCount(), 1);

  // Without profiles there is no tile and ClickMe does nothing.
  engine::net::clearOpenedUrls();
  auto& empty = uiObject("Empty").addComponent<Type3Control>();
  // With the template set, the missing profiles are the only reason that no tile is made.
  empty.ObjMore = d.ObjMore;
  frames(1);
  empty.ClickMe();
  EXPECT_TRUE(engine::net::openedUrls().empty());
  EXPECT_EQ(empty.gameObject().transform().childCount(), 0);
}

TEST_F(PromotionTest, StoreLinksEncodeTheIdAndFollowTheSettings) {
  // Letters and . - _ ~ stay as they are; the other bytes become % and two upper-case hex digits.
  // The é is two bytes in UTF-8 and so gives two groups.
  EXPECT_EQ(hostsettings::percentEncode("a.b-c_d~e f/é?&="), "a.b-c_d~e%20f%2F%C3%A9%3F%26%3D");
  // The settings are shared by all tests; the fixture's SetUp puts the defaults back before the
  // next one.
  hostsettings::current().storeHost = "store.example.org";
  EXPECT_EQ(hostsettings::storeLink("com.x"), "https://store.example.org/store/apps/details?id=com.x");
  // Only a plain name passes: no scheme, path, port, query or user part, and no label that is
  // empty or starts with a hyphen. A single label is enough.
  for (auto [h, ok] : std::vector<std::pair<std::string, bool>>{{"play.google.com", true},
                                                                {"localhost", true},
                                                                {"a-b.c", true},
                                                                {"", false},
                                                                {"http://x", false},
                                                                {"x.com/path", false},
                                                                {"x.com:80", false},
                                                                {"-x.com", false},
                                                                {"x..com", false},
                                                                {"x.com?q", false},
                                                                {"user@x.com", false}})
    EXPECT_EQ(hostsettings::isBareHostName(h), ok) << h;
}

// The links are those the three buttons should open, in the order btn_mg1 to btn_mg3.
struct ButtonsCase {
  const char* what;
  int catalogue;  // entries; -1: none
  Links links;
};

// The fallback goes by position: with one entry the first button opens that entry's link, while
// the second and third keep their own store links.
TEST_F(PromotionTest, MoreGamesButtonsFallBackPerMissingEntry) {
  const ButtonsCase cases[] = {
      {"no catalogue",
       -1,
       {store("com.kindlefrost.emberpath"), store("com.kindlefrost.frostline"),
        store("com.kindlefrost.twinlights")}},
      {"an empty catalogue",
       0,
       {store("com.kindlefrost.emberpath"), store("com.kindlefrost.frostline"),
        store("com.kindlefrost.twinlights")}},
      {"a short catalogue",
       1,
       {"https://games.example.com/0", store("com.kindlefrost.frostline"),
        store("com.kindlefrost.twinlights")}},
      {"a full one",
       3,
       {"https://games.example.com/0", "https://games.example.com/1", "https://games.example.com/2"}},
  };
  adManager();
  for (const auto& c : cases) {
    // DemoScript derives from moreGame, so the same table has to hold for both.
    for (bool demo : {false, true}) {
      // Reset first and filled only from 0 up, so that no catalogue and an empty one stay two
      // different cases.
      ConstantSdk::listMoreApp.reset();
      if (c.catalogue >= 0) {
        ConstantSdk::listMoreApp.emplace();
        // These icons are not served, so their downloads fail; the links have to work without the
        // pictures.
        for (int i = 0; i < c.catalogue; ++i)
          ConstantSdk::listMoreApp->push_back(
              {.icon = "https://cdn.example.com/m" + std::to_string(i) + ".png",
               .url = "https://games.example.com/" + std::to_string(i)});
      }
      auto& g = w.createObject("Buttons");
      moreGame& m = demo ? g.addComponent<DemoScript>() : g.addComponent<moreGame>();
      engine::Button* buttons[3];
      // Pointers to the fields themselves, so that the loop can wire each button to its own one.
      engine::Ref<engine::Image>* fields[3] = {&m.btn_mg1, &m.btn_mg2, &m.btn_mg3};
      for (int k = 0; k < 3; ++k) {
        auto& b = uiObject("b" + std::to_string(k), &g);
        *fields[k] = &b.addComponent<engine::Image>();
        buttons[k] = &b.addComponent<engine::Button>();
      }
      // The test adds no click handlers; the component does so in these frames, which is why its
      // images and buttons have to be in place before.
      frames(2);
      engine::net::clearOpenedUrls();
      for (auto* b : buttons) b->click();
      EXPECT_EQ(engine::net::openedUrls(), c.links) << c.what << (demo ? " (DemoScript)" : "");
      // Gone before the next case builds its own buttons.
      w.destroy(g);
      frames(1);
    }
  }
  // A catalogue link that is not a web link stays closed.
  engine::net::clearOpenedUrls();
  auto& g = w.createObject("Bad");
  auto& m = g.addComponent<moreGame>();
  // Called directly, since this object has no buttons and runs no frame.
  m.OnClickMoregame("intent://store/x");
  EXPECT_TRUE(engine::net::openedUrls().empty());
  EXPECT_TRUE(loggedStart("openUrl: refused 'intent://store/x'"));
}

TEST_F(PromotionTest, DemoScriptQuitsOnTheBackKey) {
  adManager();
  w.createObject("Demo").addComponent<DemoScript>();
  frames(1);
  engine::Input::keyEvent(engine::Key::Escape, true);
  frames(1);
  // Key state is reached through static functions and is not part of the world, so the key is
  // released for the tests that follow.
  engine::Input::keyEvent(engine::Key::Escape, false);
  EXPECT_TRUE(w.quitRequested());
}

// time1 is the countdown to the first request, 0 for none, and time2 the wait between later ones:
// 4 and 3 ask at 4, 7 and 10 s.
struct IconCase {
  bool hasMore;
  float time1, time2;
  int requests;  // in the 10.4 s after start
};

TEST_F(PromotionTest, NativeIconRequests) {
  const IconCase cases[] = {
      {false, 0, 3, 0},  // never asks
      {true, 0, 3, 4},   // at 2.5 s, then every 3 s: 2.5 (invoke) and 3, 6, 9 (countdown)
      {false, 4, 3, 3},  // a scene countdown starts it anyway: 4, 7, 10
  };
  for (const auto& c : cases) {
    // Forgets the last case's manager, so that the new one with its own hasMore takes its place.
    ADManager::_instance = {};
    auto& ad = adManager({.hasMore = c.hasMore});
    auto& icon = w.createObject("Icon").addComponent<showiconzidon>();
    icon.time1 = c.time1;
    icon.time2 = c.time2;
    icon.x = 30;
    frames(1);  // start
    host->calls.clear();
    // 520 * 0.02 = 10.4 s. The last request expected is at 10 s and the next would come at 12 s or
    // later, so rounding in the summed time cannot change a count.
    frames(520);
    EXPECT_EQ(host->count("showNative"), c.requests) << c.hasMore << " " << c.time1;
    // Both are removed, or this icon would still be running while the next case counts.
    w.destroy(icon.gameObject());
    w.destroy(ad.gameObject());
    frames(1);
  }
}

}  // namespace
