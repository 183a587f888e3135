#include "engine/front/FrontEnd.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Ui.hpp"

using namespace engine;

namespace {

using Pixel = std::array<unsigned char, 4>;
const Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBack{0, 0, 0, 255};

// A 160x90 headless frame; the camera shows 1.6 x 0.9 world units, 100 px a unit, centred at 0.
class FrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setLogToStderr(false);
    Resources::setAssetRoot(KF_SOURCE_DIR "/tests/fixtures/front");
    GameObject& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -10});
    Camera& c = cam.addComponent<Camera>();
    c.orthographicSize = 0.45f;
    c.background = {0, 0, 0, 1};
    fe = FrontEnd::create(w, {.headless = true, .width = 160, .height = 90});
    ASSERT_TRUE(fe);
  }
  void TearDown() override {
    fe.reset();
    Resources::setAssetRoot(KF_SOURCE_DIR "/assets");
  }
  // The 4x4 fixture: red, green over blue, white; drawn 40 px wide by default at (0, 0).
  SpriteRenderer& quads(const char* name = "Quads") {
    SpriteRenderer& s = w.createObject(name).addComponent<SpriteRenderer>();
    s.sprite = Resources::loadSprite("quads.png");
    s.size = {0.4f, 0.4f};
    return s;
  }
  World w;
  std::unique_ptr<FrontEnd> fe;
};

struct FlipCase {
  const char* what;
  bool flipX, flipY;
  Vec3 scale;
  float rotation;
  Pixel topLeft, topRight, bottomLeft;
};

class SpriteFlips : public FrontEndTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteFlips, DrawTheKnownSpriteWhereTheCameraPutsIt) {
  const FlipCase& c = GetParam();
  SpriteRenderer& s = quads();
  s.flipX = c.flipX;
  s.flipY = c.flipY;
  s.transform().setLocalScale(c.scale);
  s.transform().setRotation(c.rotation);
  FrameCapture f = fe->capture();
  ASSERT_EQ(f.width, 160);
  ASSERT_EQ(f.height, 90);
  // The sprite covers x 60..100, y 25..65; sample the middle of each quarter.
  EXPECT_EQ(f.at(70, 35), c.topLeft);
  EXPECT_EQ(f.at(90, 35), c.topRight);
  EXPECT_EQ(f.at(70, 55), c.bottomLeft);
  EXPECT_EQ(f.at(55, 45), kBack);
  EXPECT_EQ(f.at(105, 45), kBack);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteFlips,
    ::testing::Values(FlipCase{"plain", false, false, {1, 1, 1}, 0, kRed, kGreen, kBlue},
                      FlipCase{"flipX", true, false, {1, 1, 1}, 0, kGreen, kRed, kWhite},
                      FlipCase{"flipY", false, true, {1, 1, 1}, 0, kBlue, kWhite, kRed},
                      FlipCase{"negative x scale", false, false, {-1, 1, 1}, 0, kGreen, kRed, kWhite},
                      FlipCase{"both flips cancel", true, false, {-1, 1, 1}, 0, kRed, kGreen, kBlue},
                      FlipCase{"half turn", false, false, {1, 1, 1}, 180, kWhite, kBlue, kGreen},
                      FlipCase{"quarter turn left", false, false, {1, 1, 1}, 90, kGreen, kWhite, kRed}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(FrontEndTest, DrawingOrderIsSortingOrderThenDepthThenCreation) {
  SpriteRenderer& a = quads("A");
  SpriteRenderer& b = quads("B");
  b.color = {0, 0, 0, 1};                      // black: shows where B is on top
  EXPECT_EQ(fe->capture().at(70, 35), kBack);  // created later, drawn later
  a.sortingOrder = 1;
  EXPECT_EQ(fe->capture().at(70, 35), kRed);
  a.sortingOrder = 0;
  b.transform().setPosition({0, 0, 1});  // farther from the camera: drawn first
  EXPECT_EQ(fe->capture().at(70, 35), kRed);
  b.gameObject().setActive(false);
  a.setEnabled(false);
  EXPECT_EQ(fe->capture().at(70, 35), kBack);
}

TEST_F(FrontEndTest, TiledSpritesRepeatAndTheMaterialOffsetScrollsThem) {
  SpriteRenderer& s = quads();
  // One repeat is 0.4 x 0.4 units here: a sprite whose pixels are 10 a unit.
  auto big = std::make_shared<SpriteData>(*s.sprite);
  big->pixelsPerUnit = 10;
  s.sprite = big;
  s.tiled = true;
  s.size = {0.8f, 0.4f};  // two repeats across x 40..120
  FrameCapture f = fe->capture();
  EXPECT_EQ(f.at(50, 35), kRed);
  EXPECT_EQ(f.at(70, 35), kGreen);
  EXPECT_EQ(f.at(90, 35), kRed);
  EXPECT_EQ(f.at(110, 35), kGreen);
  s.material.textureOffset = {0.5f, 0};
  f = fe->capture();
  EXPECT_EQ(f.at(50, 35), kGreen);
  EXPECT_EQ(f.at(70, 35), kRed);
  EXPECT_EQ(f.at(110, 35), kRed);
}

// A chain's offset is the game time times its speed and grows for as long as the level runs: far out
// a float no longer tells one repeat from the next, and only the fraction may be drawn.
TEST_F(FrontEndTest, AScrollingOffsetFarOutDrawsAsItsFraction) {
  SpriteRenderer& s = quads();
  auto big = std::make_shared<SpriteData>(*s.sprite);
  big->pixelsPerUnit = 10;
  s.sprite = big;
  s.tiled = true;
  s.size = {0.8f, 0.4f};
  s.material.textureOffset = {1e8f, 0};  // a whole number of repeats: as if 0
  FrameCapture f = fe->capture();
  EXPECT_EQ(f.at(50, 35), kRed);
  EXPECT_EQ(f.at(70, 35), kGreen);
  s.material.textureOffset = {-2.5f, 0};
  f = fe->capture();
  EXPECT_EQ(f.at(50, 35), kGreen);
  EXPECT_EQ(f.at(70, 35), kRed);
}

// A covering backdrop grows from its 0.4 units until no pixel of the 1.6 x 0.9 view is left bare,
// wherever the object stands, and draws at its own size where that already covers the view.
TEST_F(FrontEndTest, CoverViewSpritesFillTheWholeView) {
  SpriteRenderer& s = quads();
  s.coverView = true;
  for (Vec3 at : {Vec3{0, 0, 0}, Vec3{0.5f, -0.3f, 0}, Vec3{-2, 1, 0}}) {
    s.transform().setPosition(at);
    FrameCapture f = fe->capture();
    int bare = 0;
    for (int y = 0; y < f.height; ++y)
      for (int x = 0; x < f.width; ++x) bare += f.at(x, y) == kBack;
    EXPECT_EQ(bare, 0) << "at (" << at.x << ", " << at.y << ")";
  }
  // Centred, the four quarters meet in the middle of the screen: the aspect is kept.
  s.transform().setPosition({0, 0, 0});
  FrameCapture f = fe->capture();
  EXPECT_EQ(f.at(70, 35), kRed);
  EXPECT_EQ(f.at(90, 35), kGreen);
  EXPECT_EQ(f.at(70, 55), kBlue);
  EXPECT_EQ(f.at(90, 55), kWhite);
  s.size = {4, 4};
  s.coverView = false;
  FrameCapture plain = fe->capture();
  s.coverView = true;
  EXPECT_EQ(fe->capture().rgba, plain.rgba) << "a sprite that already covers the view keeps its size";
}

TEST_F(FrontEndTest, LinesDrawTheirWidthAndHideWhenDisabled) {
  LineRenderer& l = w.createObject("Beam").addComponent<LineRenderer>();
  l.setPositions({{-0.6f, 0, 0}, {0.2f, 0, 0}, {0.2f, -0.3f, 0}});
  l.width = 0.1f;  // 10 px
  l.color = {0, 1, 0, 1};
  FrameCapture f = fe->capture();
  EXPECT_EQ(f.at(40, 45), kGreen);
  EXPECT_EQ(f.at(40, 41), kGreen);
  EXPECT_EQ(f.at(40, 38), kBack);
  EXPECT_EQ(f.at(100, 65), kGreen);  // second segment goes down
  EXPECT_EQ(f.at(130, 45), kBack);
  l.setEnabled(false);
  EXPECT_EQ(fe->capture().at(40, 45), kBack);
}

// Pixels inside a rectangle that differ from the background.
int inked(const FrameCapture& f, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += f.at(x, y) != kBack;
  return n;
}

TEST_F(FrontEndTest, TextDrawsLatinAndChineseInsideItsRect) {
  fe = FrontEnd::create(w, {.headless = true, .width = 640, .height = 360});
  ASSERT_TRUE(fe);
  GameObject& canvas = w.createObject("Canvas");
  canvas.addComponent<Canvas>();  // scale 0.5 at 640x360
  auto label = [&](const char* name, const char* text, Vec2 pos) -> GameObject& {
    GameObject& g = w.createObject(name, &canvas);
    auto& rt = g.addComponent<RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = {400, 100};
    Text& t = g.addComponent<Text>();
    t.text = text;
    t.fontSize = 60;
    return g;
  };
  GameObject& latin = label("Latin", "Kindlefrost", {0, 100});
  GameObject& chinese = label("Chinese", "火与冰", {0, -100});
  FrameCapture f = fe->capture();
  RectTransform::ScreenRect lr = latin.getComponent<RectTransform>()->screenRect();
  RectTransform::ScreenRect cr = chinese.getComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(lr.w, 200, 0.01);
  EXPECT_GT(inked(f, int(lr.x), int(lr.y), int(lr.x + lr.w), int(lr.y + lr.h)), 200);
  EXPECT_GT(inked(f, int(cr.x), int(cr.y), int(cr.x + cr.w), int(cr.y + cr.h)), 200);
  // Nothing drawn between the two labels, nor above the first.
  EXPECT_EQ(inked(f, 0, int(lr.y + lr.h) + 2, 640, int(cr.y) - 2), 0);
  EXPECT_EQ(inked(f, 0, 0, 640, int(lr.y) - 2), 0);
  chinese.getComponent<Text>()->text = "";
  f = fe->capture();
  EXPECT_EQ(inked(f, int(cr.x), int(cr.y), int(cr.x + cr.w), int(cr.y + cr.h)), 0);
}

TEST_F(FrontEndTest, UiDrawsOverTheWorldWithButtonTints) {
  quads();
  GameObject& canvas = w.createObject("Canvas");
  canvas.addComponent<Canvas>().referenceResolution = {160, 90};
  GameObject& b = w.createObject("Button", &canvas);
  b.addComponent<RectTransform>().sizeDelta = {20, 20};  // x 70..90, y 35..55
  b.addComponent<Image>().color = {0, 0, 1, 1};
  Button& button = b.addComponent<Button>();
  button.normalColor = {1, 1, 1, 1};
  button.disabledColor = {0, 0, 0.5f, 1};
  FrameCapture f = fe->capture();
  EXPECT_EQ(f.at(80, 45), kBlue);
  EXPECT_EQ(f.at(65, 30), kRed);  // the sprite around it
  button.interactable = false;
  EXPECT_EQ(fe->capture().at(80, 45), (Pixel{0, 0, 128, 255}));
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(FrontEndTest, ScreenshotsAreByteIdenticalAndHoldTheFrame) {
  quads();
  GameObject& canvas = w.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& t = w.createObject("Label", &canvas);
  t.addComponent<RectTransform>().sizeDelta = {1280, 200};
  t.addComponent<Text>().text = "Level 1 第一关";
  auto dir = std::filesystem::temp_directory_path() / ("kf_front_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
  ASSERT_TRUE(fe->screenshot(a));
  fe->render();
  ASSERT_TRUE(fe->screenshot(b));
  EXPECT_FALSE(slurp(a).empty());
  EXPECT_EQ(slurp(a), slurp(b));
  // Read back through the sprite loader: the red quarter is where it was drawn.
  Sprite shot = Resources::loadSprite(a);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 160);
  size_t i = (size_t(28) * 160 + 62) * 4;
  ASSERT_TRUE(shot->rgba());
  EXPECT_EQ((*shot->rgba())[i], 255);
  EXPECT_EQ((*shot->rgba())[i + 1], 0);
  EXPECT_FALSE(fe->screenshot((dir / "no/such/folder/c.png").string()));
  std::filesystem::remove_all(dir);
}

// A level's load reads each sprite's size from its header; the pixels come at the first draw, and
// a file that is not a PNG is refused at load while a broken body is only found (and logged) then.
TEST_F(FrontEndTest, SpriteFilesGiveTheirSizeAtLoadAndTheirPixelsWhenDrawn) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("kf_sprites_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ifstream in(KF_SOURCE_DIR "/tests/fixtures/front/quads.png", std::ios::binary);
  std::string png((std::istreambuf_iterator<char>(in)), {});
  std::ofstream(dir / "text.png") << "not a picture";
  std::ofstream(dir / "cut.png", std::ios::binary) << png.substr(0, 40);
  std::vector<std::string> lines;
  int receiver = addLogReceiver([&](std::string_view l) { lines.emplace_back(l); });

  Sprite good = Resources::loadSprite("quads.png");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->width, 4);
  EXPECT_FALSE(good->pixels) << "nothing decoded before a draw";
  EXPECT_FALSE(Resources::loadSprite((dir / "text.png").string()));
  Sprite cut = Resources::loadSprite((dir / "cut.png").string());
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->height, 4);
  size_t before = lines.size();
  EXPECT_FALSE(cut->rgba());
  EXPECT_FALSE(cut->rgba());
  EXPECT_EQ(lines.size(), before + 1) << "a broken file is logged once";

  quads();
  SpriteRenderer& broken = w.createObject("Broken").addComponent<SpriteRenderer>();
  broken.sprite = cut;
  broken.size = {0.4f, 0.4f};
  FrameCapture f = fe->capture();
  EXPECT_FALSE(good->pixels) << "the decoded copy goes once the texture has it";
  EXPECT_EQ(f.at(62, 28), kRed);
  EXPECT_TRUE(good->rgba()) << "and the file can be decoded again";
  removeLogReceiver(receiver);
  fs::remove_all(dir);
}

// A lost drawing device takes the textures with it: file sprites, whose decoded copies went after
// the upload, decode their files again and draw as before.
TEST_F(FrontEndTest, SpritesDrawAgainAfterTheDeviceIsReset) {
  SpriteRenderer& s = quads();
  EXPECT_EQ(fe->capture().at(62, 28), kRed);
  EXPECT_FALSE(s.sprite->pixels);
  Resources::takeDecoded();
  SDL_Event e{};
  e.type = SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&e);
  fe->pollEvents();
  EXPECT_EQ(fe->capture().at(62, 28), kRed);
  EXPECT_EQ(Resources::takeDecoded(), std::vector<std::string>{"quads.png"});
}

}  // namespace
