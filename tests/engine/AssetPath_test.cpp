// Paths named by data resolve inside the assets folder or are refused, links included.
#include "engine/core/AssetPath.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/World.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "tests/engine/scene/SceneTestClasses.hpp"

namespace {

namespace fs = std::filesystem;

// assets/ with a picture, a link to it, links leading out, and a file beside the folder.
class AssetFolder : public ::testing::Test {
 protected:
  // gtest runs this once for each suite that uses the fixture, so the tree is rebuilt for
  // AssetPaths. The process id keeps parallel runs apart, and remove_all clears leftovers, without
  // which create_symlink would fail on existing names.
  static void SetUpTestSuite() {
    base() = ::testing::TempDir() + "asset_paths_" + std::to_string(::getpid());
    fs::remove_all(base());
    fs::create_directories(root() + "/art");
    fs::create_directories(root() + "/prefabs");
    std::ofstream(root() + "/art/in.png") << "x";
    std::ofstream(base() + "/outside.json") << R"({"objects": [{"name": "Stolen"}]})";
    // A relative link target is read from the link's own folder, so this one stays inside art.
    fs::create_symlink("in.png", root() + "/art/alias.png");
    fs::create_symlink("/etc/hostname", root() + "/art/out.png");
    // From assets/prefabs, two steps up is the base folder, where outside.json lies.
    fs::create_symlink("../../outside.json", root() + "/prefabs/out.json");
    // This link is to a folder, so up/outside.json leaves the assets without any ".." in its text.
    fs::create_symlink(base(), root() + "/up");
  }
  static void TearDownTestSuite() { fs::remove_all(base()); }
  static std::string& base() {
    static std::string b;
    return b;
  }
  static std::string root() { return base() + "/assets"; }
};

struct PathCase {
  const char* path;
  // A refused path needs only to have this text somewhere in its reason.
  const char* why;  // "" when the path is fine
};

// gtest finds this overload by argument type and prints the path in failure messages.
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << '"' << c.path << '"';
}

class AssetPaths : public AssetFolder, public ::testing::WithParamInterface<PathCase> {};

TEST_P(AssetPaths, ResolveInsideTheFolderOrAreRefused) {
  std::string full, why;
  bool ok = engine::resolveAssetPath(root(), GetParam().path, full, why);
  if (*GetParam().why == 0) {
    EXPECT_TRUE(ok) << why;
    // The result is cleaned up as text only: art/./../art/in.png becomes art/in.png, while
    // art/alias.png keeps the link's name. A missing file resolves too, since existence is not
    // checked here.
    EXPECT_EQ(full, root() + "/" + fs::path(GetParam().path).lexically_normal().generic_string());
  } else {
    EXPECT_FALSE(ok) << full;
    EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
  }
}

// Tests are named by index because gtest names cannot hold the slashes and dots of the paths.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetPaths,
    ::testing::Values(PathCase{"art/in.png", ""}, PathCase{"art/./../art/in.png", ""},
                      PathCase{"art/alias.png", ""}, PathCase{"art/missing.png", ""},
                      PathCase{"", "is empty"}, PathCase{"/etc/hostname", "is an absolute path"},
                      PathCase{"../outside.json", "climbs out of the assets folder"},
                      PathCase{"art/../../../../etc/hostname", "climbs out of the assets folder"},
                      PathCase{"art/out.png", "leads out of the assets folder through a symbolic link"},
                      PathCase{"prefabs/out.json", "through a symbolic link"},
                      PathCase{"up/outside.json", "through a symbolic link"}),
    [](const ::testing::TestParamInfo<PathCase>& i) { return "Case" + std::to_string(i.index); });

TEST_F(AssetFolder, ALinkedPrefabLeadingOutIsNotRead) {
  scenetest::registerTestClasses();
  std::vector<std::string> problems;
  engine::World w;
  engine::SceneLoader loader(root());
  w.setBuildList({{"test", "case.json"}});
  // The builder borrows loader and problems by reference; both outlive the loadNow call that runs
  // it.
  w.setSceneBuilder([&](engine::World& w, const engine::SceneEntry&) {
    return loader.loadText(w, R"({"objects": [{"prefab": "prefabs/out.json"}]})", "case.json", problems);
  });
  w.loadNow(0);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0],
            "case.json: prefab 'prefabs/out.json' leads out of the assets folder through a symbolic link "
            "(refused)");
  EXPECT_TRUE(w.roots().empty());
}

}  // namespace
