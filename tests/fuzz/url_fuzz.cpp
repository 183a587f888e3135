// libFuzzer harness: links as an ad text or catalogue hands them over (opening and downloading).
// Corpus: tests/fuzz/corpus/url/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/net/Net.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string url(reinterpret_cast<const char*>(data), size);
  bool web = engine::net::isWebUrl(url);
  std::string why = engine::net::linkRefusal(url);
  if (why.empty() && !web) std::abort();  // nothing malformed is ever let through
  if (web && url.size() > engine::net::kMaxUrlBytes) std::abort();
  for (unsigned char c : url)
    if (web && (c <= 0x20 || c == 0x7f)) std::abort();
  return 0;
}
