// The build list refuses what it cannot use, one message per problem naming the file and entry,
// and keeps every entry it can read.
#include "engine/scene/BuildList.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An entry the loader accepts, pasted into several cases to show that a good neighbour outlives a
// bad one. It takes build index 0 and the name "splash", so a second entry reusing either one is a
// clash.
const char* kGood = R"({"index": 0, "name": "splash", "file": "scenes/splash.json"})";

// One input text with everything that loading it must yield. An empty problems list is a claim as
// well, since the test demands the exact number of messages.
struct Case {
  const char* what;
  std::string text;
  std::vector<std::string> problems;  // each the start of one message, after the file's path
  // The result is dense up to the highest index kept: entries at 0 and 2 give three slots, the
  // middle one with an empty name.
  std::vector<std::string> kept;      // the names by build index ("" for a gap)
};

// Adds no commas of its own, so the caller joins the entries. An entry's position in this text,
// not its "index" value, is the number shown as scenes[n] in a message.
std::string list(const std::string& entries) {
  return R"({"scenes": [)" + entries + "]}";
}

// Messages are matched by their start, so a short expectation leaves the rest of the wording open.
// The malformed text is 12 characters long and its error is reported at column 13, just past the
// end. In the last case scenes[2] asks for index 1 but is refused for its empty name; that does
// not reserve the index, so scenes[3] can still take it and "ok" lands in slot 1.
const Case kCases[] = {
    {"a good list with a gap",
     list(std::string(kGood) + R"(, {"index": 2, "name": "1", "file": "levels/1.tmj"})"),
     {},
     {"splash", "", "1"}},
    {"malformed JSON", R"({"scenes": [)", {":1:13: syntax error"}, {}},
    {"not an object", "[1, 2]", {": expected {\"scenes\": [{\"index\": 0"}, {}},
    {"no scenes", R"({"levels": []})", {": expected {\"scenes\""}, {}},
    {"scenes not a list", R"({"scenes": {"index": 0}})", {": expected {\"scenes\""}, {}},
    {"an entry not an object",
     list(std::string("3, ") + kGood),
     {": scenes[0]: expected an object"},
     {"splash"}},
    {"index missing",
     list(R"({"name": "a", "file": "a.json"})"),
     {": scenes[0]: \"index\" must be an integer"},
     {}},
    {"index a text",
     list(R"({"index": "0", "name": "a", "file": "a.json"})"),
     {": scenes[0]: \"index\" must be an integer from 0 to 999"},
     {}},
    {"index a fraction",
     list(R"({"index": 1.5, "name": "a", "file": "a.json"})"),
     {": scenes[0]: \"index\" must be an integer"},
     {}},
    {"index negative",
     list(R"({"index": -1, "name": "a", "file": "a.json"})"),
     {": scenes[0]: \"index\" must be an integer"},
     {}},
    {"index too big for the dense list",
     list(R"({"index": 1000, "name": "a", "file": "a.json"})"),
     {": scenes[0]: \"index\" must be an integer from 0 to 999"},
     {}},
    {"index beyond 64 bits",
     list(R"({"index": 123456789012345678901234567890, "name": "a", "file": "a.json"})"),
     {": scenes[0]: \"index\" must be an integer"},
     {}},
    {"name missing",
     list(R"({"index": 0, "file": "a.json"})"),
     {": scenes[0]: \"name\" must be a non-empty string"},
     {}},
    {"name empty",
     list(R"({"index": 0, "name": "", "file": "a.json"})"),
     {": scenes[0]: \"name\" must be a non-empty string"},
     {}},
    {"name a number",
     list(R"({"index": 0, "name": 1, "file": "a.json"})"),
     {": scenes[0]: \"name\" must be a non-empty string"},
     {}},
    {"file missing",
     list(R"({"index": 0, "name": "a"})"),
     {": scenes[0]: \"file\" must be the scene file's path"},
     {}},
    {"file empty", list(R"({"index": 0, "name": "a", "file": ""})"), {": scenes[0]: \"file\" must be"}, {}},
    {"an unknown key keeps the entry",
     list(R"({"index": 0, "name": "a", "file": "a.json", "fiel": "b"})"),
     {": scenes[0]: unknown key 'fiel' (known: index, name, file)"},
     {"a"}},
    {"an index listed twice keeps the first",
     list(std::string(kGood) + R"(, {"index": 0, "name": "b", "file": "b"})"),
     {": scenes[1]: build index 0 is listed twice"},
     {"splash"}},
    {"a name listed twice keeps the first",
     list(std::string(kGood) + R"(, {"index": 1, "name": "splash", "file": "b"})"),
     {": scenes[1]: scene name 'splash' is listed twice"},
     {"splash"}},
    {"every problem is listed and the good entries stay",
     list(R"({"index": -3, "name": "a", "file": "a"}, )" + std::string(kGood) +
          R"(, {"index": 1, "name": ""}, {"index": 1, "name": "ok", "file": "ok.json"})"),
     {": scenes[0]: \"index\"", ": scenes[2]: \"name\""},
     {"splash", "ok"}},
};

class BuildListRefusals : public ::testing::TestWithParam<Case> {};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case. A
// failing case is then shown by its description instead of as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

TEST_P(BuildListRefusals, NameFileAndEntryAndKeepWhatCanBeRead) {
  const Case& c = GetParam();
  // The process id keeps test processes that run side by side from sharing a file. Cases within
  // one process run in turn and reuse the name.
  fs::path file = fs::temp_directory_path() / ("build_" + std::to_string(::getpid()) + ".json");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it.
  std::ofstream(file) << c.text;
  std::vector<std::string> problems;
  std::vector<SceneEntry> got = loadBuildList(file.string(), problems);
  // Removed before the checks, because a failing ASSERT returns at once and would leave the file
  // behind.
  fs::remove(file);
  // Has to be an ASSERT: the loop below uses one index for both lists and would run past the
  // shorter one.
  ASSERT_EQ(problems.size(), c.problems.size()) << ::testing::PrintToString(problems);
  // rfind with start position 0 can match only at the very beginning, so it returns 0 for a prefix
  // and npos otherwise.
  for (size_t i = 0; i < problems.size(); ++i)
    EXPECT_EQ(problems[i].rfind(file.string() + c.problems[i], 0), 0u) << problems[i];
  std::vector<std::string> names;
  for (auto& e : got) names.push_back(e.name);
  EXPECT_EQ(names, c.kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, BuildListRefusals, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           // GoogleTest allows only letters, digits and underscores here and needs
                           // unique names, so "index a text" becomes "index_a_text". Two
                           // descriptions that differ only in punctuation would collide.
                           std::string n = i.param.what;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST(BuildList, AFileThatCannotBeReadIsNamed) {
  // The second path is a directory: it exists, yet has no text to read, and must give the same
  // single message as a missing file.
  for (fs::path p : {fs::temp_directory_path() / "no-such-build-list.json", fs::temp_directory_path()}) {
    std::vector<std::string> problems;
    EXPECT_TRUE(loadBuildList(p.string(), problems).empty());
    ASSERT_EQ(problems.size(), 1u) << p;
    EXPECT_EQ(problems[0], p.string() + ": the build list cannot be read") << p;
  }
}

}  // namespace
