/*
 * Hands a behaviour's delayed calls and timed sequences to the World of its object and resolves
 * operation names through the Registry. Nothing is queued here: passing *this lets the World tell
 * whose entries to cancel. Class names come from the same Registry entry and serve the log line
 * for empty references.
 */
#include "engine/core/Behaviour.hpp"

#include <set>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::invoke(const std::string& operation, float seconds) {
  gameObject().world().invoke(*this, operation, seconds);
}
void Behaviour::cancelInvoke(const std::string& operation) {
  gameObject().world().cancelInvoke(*this, operation);
}
bool Behaviour::isInvoking(const std::string& operation) const {
  return gameObject().world().isInvoking(*this, operation);
}
void Behaviour::startRoutine(Routine r) {
  gameObject().world().startRoutine(*this, std::move(r));
}
void Behaviour::stopAllRoutines() {
  gameObject().world().stopRoutines(*this);
}

bool Behaviour::call(const std::string& operation, const Value& arg) {
  const ClassInfo* info = Registry::instance().of(*this);
  if (!info) return false;
  const OperationInfo* op = info->operation(operation);
  if (!op) return false;
  op->run(*this, arg);
  return true;
}

void Behaviour::reportMissing(std::string_view field, std::string_view fix) const {
  // Ids are never reused, so each behaviour of a reloaded scene is told again.
  static std::set<std::pair<uint64_t, std::string>, std::less<>> told;
  // Keyed by id and field, so two empty fields of one behaviour give two lines and a repeated call
  // gives none.
  if (!told.emplace(id(), std::string(field)).second) return;
  const std::string& cls = className();
  log((cls.empty() ? std::string("a behaviour") : cls) + " on '" + gameObject().path() + "': field '" +
      std::string(field) + "' is empty; " + std::string(fix) + " (what needs it is skipped until then)");
}

const std::string& Behaviour::className() const {
  // Static because a reference is returned; a local empty string would be gone for the caller.
  static const std::string none;
  const ClassInfo* info = Registry::instance().of(*this);
  return info ? info->name : none;
}

}  // namespace engine
