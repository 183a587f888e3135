// libFuzzer harness: the --host settings file, in both its key=value and JSON forms.
// Corpus: tests/fuzz/corpus/hostsettings/.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/host/SimulatedHost.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::HostSettings s;
  std::string error;
  if (!engine::HostSettings::parse(text, "fuzz.txt", s, error)) {
    // Refusals name the file and a line, and never echo a long input whole.
    if (error.rfind("fuzz.txt:", 0) != 0 || error.size() > 1000) std::abort();
    return 0;
  }
  if (s.ggtype < 0 || s.ggtype > 3 || !std::isfinite(s.videoDelay) || s.videoDelay < 0) std::abort();
  return 0;
}
