// Every level at four window shapes (4:3, 16:9, 21:9, portrait), drawn headless: the whole map and
// both doors in view, the backdrop behind every pixel the map leaves, the HUD's buttons, counters,
// label (and the first level's hint) inside the screen and apart, the panels' boxes on the screen
// with their buttons apart, and every label unclipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Ui.hpp"
#include "level/ControlsHint.hpp"
#include "localisation/GameTexts.hpp"
#include "tests/levels/LevelWorld.hpp"

using namespace engine;
using Rect = RectTransform::ScreenRect;

namespace {

// Loads each level at each window shape, lets it run a few frames and then judges the layout by
// rectangles. World areas, interface elements and drawn text are all reduced to the same screen
// rectangle type, so two predicates, containment and overlap, serve for the map, doors, HUD and
// panels. The pixel check comes last because it changes the camera's clear colour before capturing
// a frame.
struct Shape {
  const char* name;
  int w, h;
};

struct Case {
  Shape shape;
  const char* level;  // scene name in the build list
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "level " << c.level << " at " << c.shape.name;
}

std::string str(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.w) + " x " +
         std::to_string(r.h);
}

// The slack of half a pixel absorbs rounding at the edges: against a box starting at x = 0, a
// rectangle at -0.4 passes and one at -0.6 fails.
bool inside(const Rect& r, const Rect& box, float slack = 0.5f) {
  return r.x >= box.x - slack && r.y >= box.y - slack && r.x + r.w <= box.x + box.w + slack &&
         r.y + r.h <= box.y + box.h + slack;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with one
// spanning x 0 to 10 and the other starting at 10, the test 10 < 10 fails.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A world rectangle on the screen.
Rect onScreen(const Camera& cam, Vec2 lo, Vec2 hi) {
  // World y grows upwards and screen y downwards, so the world's top-left corner (lo.x, hi.y)
  // gives the rectangle's origin. Converting lo and hi directly would yield a negative height,
  // which the predicates above cannot handle.
  Vec3 a = cam.worldToScreenPoint({lo.x, hi.y, 0}), b = cam.worldToScreenPoint({hi.x, lo.y, 0});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// Returns the first hint found, or null when the level has none; the caller decides which of the
// two is right.
ControlsHint* findHint(World& w) {
  for (GameObject* g : w.allObjects())
    if (auto* h = g->getComponent<ControlsHint>()) return h;
  return nullptr;
}

// Each label as drawn stays inside its own element.
void expectLabelFits(const Text* t) {
  // A fatal assertion in a helper leaves only the helper, so the calling test goes on to its next
  // label.
  ASSERT_TRUE(t);
  Rect drawn = textScreenRect(*t), box = t->gameObject().getComponent<RectTransform>()->screenRect();
  // Checked separately because an empty rectangle lying within the element would pass the
  // containment test.
  EXPECT_GT(drawn.w, 0) << t->gameObject().path() << ": nothing drawn";
  EXPECT_TRUE(inside(drawn, box)) << t->gameObject().path() << " \"" << t->text << "\" drawn at "
                                  << str(drawn) << ", its element at " << str(box);
}

using Items = std::vector<std::pair<std::string, Rect>>;

// Starting j after i compares each pair once and never an item with itself. The 14 HUD elements,
// if all are active, make 14 * 13 / 2 = 91 pairs.
void expectInsideAndApart(const Items& items, const Rect& within) {
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_TRUE(inside(items[i].second, within)) << items[i].first << " at " << str(items[i].second);
    for (size_t j = i + 1; j < items.size(); ++j)
      EXPECT_FALSE(overlap(items[i].second, items[j].second))
          << items[i].first << " " << str(items[i].second) << " meets " << items[j].first << " "
          << str(items[j].second);
  }
}

// The object must carry a RectTransform, since the pointer is used unchecked.
Rect rectOf(const GameObject& g) {
  return g.getComponent<RectTransform>()->screenRect();
}

class WindowShapes : public ::testing::TestWithParam<Case> {};

TEST_P(WindowShapes, ShowTheWholeLevelAndAnUnclutteredHud) {
  const Shape& s = GetParam().shape;
  LevelWorld level(GetParam().level, s.w, s.h, true);
  // The front end is required as well as the level, because the frame capture at the end goes
  // through it.
  ASSERT_TRUE(level.loaded && level.fe);
  level.frames(5);
  World& w = level.w;
  const Rect screen{0, 0, float(s.w), float(s.h)};

  Camera* cam = Camera::main();
  ASSERT_TRUE(cam);
  // The map is 23 x 13 units with its bottom-left corner at the origin.
  EXPECT_TRUE(inside(onScreen(*cam, {0, 0}, {23, 13}), screen)) << str(onScreen(*cam, {0, 0}, {23, 13}));
  for (const char* door : {"FireDoor/door", "IceDoor/door"}) {
    GameObject* g = w.findPath(door);
    ASSERT_TRUE(g) << door;
    auto* sr = g->getComponent<SpriteRenderer>();
    ASSERT_TRUE(sr && sr->sprite) << door;
    // The door's rectangle is centred on its position: a sprite 2 units wide at x = 5 spans 4 to
    // 6.
    Vec2 c = g->transform().position().xy(), half = sr->sprite->worldSize() * 0.5f;
    Rect r = onScreen(*cam, c - half, c + half);
    EXPECT_TRUE(inside(r, screen)) << door << " at " << str(r);
  }

  // Every element the player sees during play, none over another.
  Items items;
  for (const char* path :
       {"Canvas/Hud/BtnLeft", "Canvas/Hud/BtnRight", "Canvas/Hud/BtnSwap", "Canvas/Hud/BtnJump",
        "Canvas/Hud/BtnPause", "Canvas/Hud/ImaBlue", "Canvas/Hud/ImaRed", "Canvas/Hud/Diamonds/IconRed",
        "Canvas/Hud/Diamonds/TextRed", "Canvas/Hud/Diamonds/IconBlue", "Canvas/Hud/Diamonds/TextBlue",
        "Canvas/Hud/Diamonds/IconWhite", "Canvas/Hud/Diamonds/TextWhite", "Canvas/Hud/LevelNumber"}) {
    GameObject* g = w.findPath(path);
    ASSERT_TRUE(g) << path;
    // An element hidden in this level must still exist, but it takes no space and so is left out
    // of the overlap check.
    if (g->activeInHierarchy()) items.emplace_back(path, g->getComponent<RectTransform>()->screenRect());
  }
  ControlsHint* hint = findHint(w);
  // Comparing two booleans catches both mistakes: a first level without the hint, and a later
  // level that has one.
  ASSERT_EQ(hint != nullptr, std::string(GetParam().level) == "1")
      << "the hint belongs to the first level only";
  if (hint) {
    ASSERT_TRUE(hint->backing.get());
    // The backing stands for the whole hint. Adding the texts drawn on it as well would report
    // them as overlapping it.
    items.emplace_back("hint", rectOf(hint->backing->gameObject()));
  }
  expectInsideAndApart(items, screen);
  for (const char* path : {"Canvas/Hud/LevelNumber", "Canvas/Hud/Diamonds/TextRed",
                           "Canvas/Hud/Diamonds/TextBlue", "Canvas/Hud/Diamonds/TextWhite"})
    expectLabelFits(w.findPath(path)->getComponent<Text>());

  // The panels: the box on the screen, its title, note and buttons inside it and apart.
  for (const char* panel :
       {"Canvas/PausePanel", "Canvas/VictoryPanel", "Canvas/GameOverPanel", "Canvas/RevivalPanel"}) {
    GameObject* frame = w.findPath(std::string(panel) + "/Frame");
    ASSERT_TRUE(frame) << panel;
    Rect box = rectOf(*frame);
    EXPECT_TRUE(inside(box, screen)) << panel << " at " << str(box);
    Items parts;
    // Only direct children are compared. A label nested in a button lies over that button by
    // design and would count as an overlap.
    for (Transform* ch : frame->transform().children()) {
      parts.emplace_back(ch->gameObject().path(), rectOf(ch->gameObject()));
      if (auto* t = ch->gameObject().getComponent<Text>()) expectLabelFits(t);
    }
    expectInsideAndApart(parts, box);
  }

  // The hint's lines fit in either language.
  for (int language : {GameTexts::kEnglish, GameTexts::kChinese}) {
    if (!hint) break;
    for (auto [t, key] :
         {std::pair{hint->keysText.get(), hint->keysKey}, std::pair{hint->touchText.get(), hint->touchKey}}) {
      // The language is passed explicitly, so both columns are measured without touching the
      // shared GameTexts::language.
      t->text = GameTexts::get(key, language);
      Rect drawn = textScreenRect(*t), box = t->gameObject().getComponent<RectTransform>()->screenRect();
      EXPECT_TRUE(drawn.w > 0 && inside(drawn, box))
          << "\"" << t->text << "\" drawn at " << str(drawn) << ", its element at " << str(box);
    }
  }

  // The backdrop leaves no pixel to the camera's clear colour.
  cam->background = {1, 0, 1, 1};
  FrameCapture f = level.fe->capture();
  ASSERT_EQ(f.width, s.w);
  ASSERT_EQ(f.height, s.h);
  int bare = 0;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      auto p = f.at(x, y);
      // Adds 1 for a pixel of exactly the magenta set above, which is why the colour must be set
      // before the capture. A pixel that blends magenta with something else is not counted.
      bare += p[0] == 255 && p[1] == 0 && p[2] == 255;
    }
  EXPECT_EQ(bare, 0) << "pixels showing the clear colour";
}

const Shape kShapes[] = {{"Tablet_1024x768", 1024, 768},
                         {"Wide_1280x720", 1280, 720},
                         {"Ultrawide_1680x720", 1680, 720},
                         {"Portrait_720x1280", 720, 1280}};

// Crosses the levels with the shapes: 3 * 4 = 12 cases, grouped by level.
std::vector<Case> allCases() {
  std::vector<Case> out;
  for (const char* level : {"1", "2", "3"})
    for (const Shape& s : kShapes) out.push_back({s, level});
  return out;
}

// Gives names such as "Level1_Tablet_1024x768". The shape names go in unfiltered, so they may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, WindowShapes, ::testing::ValuesIn(allCases()), [](const auto& info) {
  return "Level" + std::string(info.param.level) + "_" + info.param.shape.name;
});

}  // namespace
