/*
 * Echoes each line to stderr unless that is switched off, then hands it to the receivers in order
 * of their ids.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <map>

namespace engine {
namespace {
// Built on first use, so it is ready even for a caller running during static initialization.
std::map<int, LogReceiver>& receivers() {
  static std::map<int, LogReceiver> r;
  return r;
}
int nextId = 1;
bool toStderr = true;
}  // namespace

void log(std::string_view line) {
  if (toStderr) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
  // Copy: a receiver may remove itself.
  auto copy = receivers();
  for (auto& [id, r] : copy) r(line);
}

int addLogReceiver(LogReceiver receiver) {
  receivers()[nextId] = std::move(receiver);
  return nextId++;
}

void removeLogReceiver(int id) {
  receivers().erase(id);
}
void setLogToStderr(bool on) {
  toStderr = on;
}

}  // namespace engine
