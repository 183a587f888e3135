// libFuzzer harness: input script text (--input). Corpus: tests/fuzz/corpus/input/.
// A script that parses must name only known verbs and keys, with frames from 1, in frame order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/runner/InputScript.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::InputScript s;
  std::string error;
  if (!engine::InputScript::parse(text, "fuzz.txt", s, error)) {
    if (error.empty() || error.size() > 1000) std::abort();  // every refusal says why, briefly
    return 0;
  }
  long long last = 0;
  for (const engine::InputEvent& e : s.events) {
    if (e.frame < 1 || e.frame < last) std::abort();
    last = e.frame;
    if (e.path.find('\0') != std::string::npos || e.text.find('\0') != std::string::npos) std::abort();
  }
  return 0;
}
