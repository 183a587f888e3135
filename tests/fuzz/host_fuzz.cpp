// libFuzzer harness: a --host settings file (key=value lines or JSON) read, and its region taken
// as the game takes it. Corpus: tests/fuzz/corpus/host/.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/host/SimulatedHost.hpp"
#include "localisation/GameLanguage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::HostSettings s;
  std::string error;
  if (engine::HostSettings::parse(text, "fuzz.txt", s, error))
    localisation::chooseRegion("", s.localeArea, error);
  return 0;
}
