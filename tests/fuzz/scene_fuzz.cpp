// libFuzzer harness: scene file text read, built and stepped. Corpus: tests/fuzz/corpus/scene/.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/FuzzWorld.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::SceneLoader loader(fuzz::assets());
  std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz::loadAndRun([&](engine::World& w, std::vector<std::string>& problems) {
    return loader.loadText(w, text, "fuzz.json", problems);
  });
  return 0;
}
