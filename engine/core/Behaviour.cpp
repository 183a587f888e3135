#include "engine/core/Behaviour.hpp"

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

const std::string& Behaviour::className() const {
  static const std::string none;
  const ClassInfo* info = Registry::instance().of(*this);
  return info ? info->name : none;
}

}  // namespace engine
