/*
 * Forwards each call to the PrefsStore of World::current(), looked up afresh every time, so
 * switching the current world also switches which preferences are read and written.
 */
#include "engine/core/Prefs.hpp"

#include "engine/core/PrefsStore.hpp"
#include "engine/core/World.hpp"

namespace engine {

PrefsStore& Prefs::store() {
  return World::current().prefs();
}
int Prefs::getInt(const std::string& key, int def) {
  return store().getInt(key, def);
}
void Prefs::setInt(const std::string& key, int value) {
  store().setInt(key, value);
}
bool Prefs::hasKey(const std::string& key) {
  return store().hasKey(key);
}
void Prefs::deleteAll() {
  store().deleteAll();
}
bool Prefs::save() {
  return store().flush();
}

}  // namespace engine
