// libFuzzer harness: the preference file. The first byte picks where the rest goes (the store or
// its backup, or both); the store is opened, changed and saved again. Whatever it read must save
// and read back the same. Corpus: tests/fuzz/corpus/prefs/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/PrefsStore.hpp"
#include "tests/fuzz/TempFile.hpp"

namespace {
// Saves without waiting for the disk: the harness checks logic, not durability.
struct QuickOps : engine::PrefsFileOps {
  int fsync(int) override { return 0; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) fuzz::writeScratch("prefs.txt", bytes);
  if (data[0] & 2) fuzz::writeScratch("prefs.txt.bak", bytes);
  QuickOps ops;
  std::map<std::string, int> seen;
  {
    engine::PrefsStore s([](const std::string&) {});
    s.setFileOps(&ops);
    s.open(fuzz::scratch() / "prefs.txt");
    s.setInt("fuzz", 1);
    if (!s.flush()) std::abort();
    seen = s.all();
  }
  engine::PrefsStore again([](const std::string&) {});
  again.setFileOps(&ops);
  if (!again.open(fuzz::scratch() / "prefs.txt") || again.all() != seen) std::abort();
  fuzz::clearScratch();
  return 0;
}
