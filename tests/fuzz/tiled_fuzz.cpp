// libFuzzer harness: a Tiled map (.tmj) read, built and stepped. Corpus: tests/fuzz/corpus/tiled/.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "tests/fuzz/FuzzWorld.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& root = fuzz::assets();
  // The loader reads maps from files; the map sits beside the fixtures' own so "../tiles" works.
  std::ofstream(root + "/levels/fuzz.tmj", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  engine::SceneLoader loader(root);
  fuzz::loadAndRun([&](engine::World& w, std::vector<std::string>& problems) {
    return loader.loadFile(w, "levels/fuzz.tmj", problems);
  });
  return 0;
}
