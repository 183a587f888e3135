// libFuzzer harness: the build list (assets/build.json). Corpus: tests/fuzz/corpus/buildlist/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "engine/scene/BuildList.hpp"
#include "tests/fuzz/TempFile.hpp"

// Writes the input to a scratch build.json, loads it, and aborts if two entries share a non-empty
// name or the list passes 1000. Reported problems are not checked, because refusing an input is a
// valid result; only the returned list is judged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto path = fuzz::writeScratch("build.json", std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> problems;
  std::vector<engine::SceneEntry> list = engine::loadBuildList(path.string(), problems);
  std::set<std::string> names;
  for (const engine::SceneEntry& e : list)
    if (!e.name.empty() && !names.insert(e.name).second) std::abort();  // names stay unique
  if (list.size() > 1000) std::abort();                                 // indices stay bounded
  fuzz::clearScratch();
  return 0;
}
