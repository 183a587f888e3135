// The sprite store across scenes: images of the next scene decoded on a worker and handed to the
// game thread, and sprites nobody holds any more released.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Builds a small asset tree in the temp directory for each test, with the process id in its name
// so that test processes running at once don't share it. The four images are copies of one
// picture, so the pixels of one can be checked against another's.
class SpriteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The asset root is shared by the whole process, so TearDown has to put the old one back.
    keep = Resources::assetRoot();
    root = fs::temp_directory_path() / ("kf_store_" + std::to_string(::getpid()));
    fs::create_directories(root / "art");
    fs::create_directories(root / "levels");
    fs::create_directories(root / "prefabs");
    for (const char* n : {"art/a.png", "art/b.png", "art/c.png", "outside.png"})
      fs::copy_file(KF_SOURCE_DIR "/tests/fixtures/front/quads.png", root / n,
                    fs::copy_options::overwrite_existing);
    write("prefabs/thing.json", R"({"sprite": "art/b.png", "schema": "../../docs/none.json"})");
    // One name beside the file, one under the root, one leading out of it, one missing; first a
    // string with escaped quotes.
    write(
        "levels/one.json",
        R"({"e": "a \"quoted\" word", "a": "../art/a.png", "p": "prefabs/thing.json", "x": "../../outside.png", "m": "art/gone.png"})");
    write("levels/two.json", R"({"c": "art/c.png"})");
    // Joining with "" gives the root a trailing separator.
    Resources::setAssetRoot((root / "").string());
    setLogToStderr(false);
  }
  void TearDown() override {
    Resources::setAssetRoot(keep);
    setLogToStderr(true);
    fs::remove_all(root);
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
  // Waits for the worker by polling, ten seconds at most. It returns the progress even when the
  // time runs out, so callers check finished or done themselves.
  static Resources::AheadProgress finish() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Resources::aheadProgress().finished && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return Resources::aheadProgress();
  }

  std::string keep;
  fs::path root;
};

TEST_F(SpriteStoreTest, NextSceneImagesDecodeAheadAndAreTakenOnce) {
  Resources::decodeAhead("levels/one.json");
  Resources::AheadProgress p = finish();
  ASSERT_TRUE(p.finished);
  EXPECT_EQ(p.total, 2u) << "a.png beside the scene and b.png through its prefab; nothing outside the root";
  EXPECT_EQ(p.done, 2u);

  Sprite a = Resources::loadSprite("art/a.png");
  ASSERT_TRUE(a);
  // This is the file in the root itself and loads normally; the scene's "../../outside.png" starts
  // from levels/ and so points above the root.
  Sprite own = Resources::loadSprite("outside.png");  // decoded here, as a reference
  ASSERT_TRUE(own && own->rgba());
  fs::remove(root / "art/a.png");  // from here only the worker's copy can give its pixels
  ASSERT_TRUE(a->rgba());
  EXPECT_EQ(*a->rgba(), *own->rgba());
  // With the pixels dropped, rgba() has to find them again: the worker's copy is used up and the
  // file is deleted, so it gives nothing.
  a->dropDecoded();
  EXPECT_FALSE(a->rgba()) << "handed over once: the game thread now tries the file itself";
}

TEST_F(SpriteStoreTest, ANewSceneReplacesTheLastAndSkipsWhatIsHeld) {
  Sprite held = Resources::loadSprite("art/c.png");
  ASSERT_TRUE(held);
  Resources::decodeAhead("levels/one.json");
  // Called without waiting for the first scene. A total of 0 shows that the two images of one.json
  // no longer count.
  Resources::decodeAhead("levels/two.json");
  Resources::AheadProgress p = finish();
  ASSERT_TRUE(p.finished);
  EXPECT_EQ(p.total, 0u) << "c.png is held by a sprite already";

  // Dropping the last outside handle doesn't empty the store: the sprite stays until
  // releaseUnused(), which returns how many it let go. After that the same scene has one image to
  // decode again.
  held.reset();
  EXPECT_EQ(Resources::releaseUnused(), 1u);
  EXPECT_EQ(Resources::held().sprites, 0u);
  Resources::decodeAhead("levels/two.json");
  EXPECT_EQ(finish().done, 1u);
}

TEST_F(SpriteStoreTest, ReleaseKeepsHeldSpritesAndMisses) {
  std::vector<std::string> lines;
  // The receiver writes into the local vector, so it must be removed before the test returns.
  int receiver = addLogReceiver([&](std::string_view l) { lines.emplace_back(l); });
  Sprite a = Resources::loadSprite("art/a.png");
  // The returned handle is dropped at once, which makes b.png the one sprite released below.
  Resources::loadSprite("art/b.png");
  EXPECT_FALSE(Resources::loadSprite("art/gone.png"));
  size_t logged = lines.size();
  EXPECT_EQ(Resources::releaseUnused(), 1u);
  EXPECT_EQ(Resources::loadSprite("art/a.png"), a);
  EXPECT_FALSE(Resources::loadSprite("art/gone.png"));
  EXPECT_EQ(lines.size(), logged) << "a missing file is still logged once";
  removeLogReceiver(receiver);
}

}  // namespace
