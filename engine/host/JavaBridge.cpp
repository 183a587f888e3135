#include "engine/host/JavaBridge.hpp"

#include <mutex>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {
// The call journal is for dumps and tests; a long session keeps only its last calls, so memory
// stays flat (the older half goes once it reaches kKeep).
template <class V>
void keepRecent(V& v) {
  constexpr size_t kKeep = 8192;
  if (v.size() >= kKeep) v.erase(v.begin(), v.begin() + kKeep / 2);
}
}  // namespace

namespace {
struct Message {
  std::string object, method, text;
};
struct State {
  std::unique_ptr<HostBackend> backend;
  std::vector<HostCall> calls;
  std::mutex queueLock;  // the host may answer from its own thread
  std::vector<Message> queue;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void JavaBridge::setBackend(std::unique_ptr<HostBackend> b) {
  State& s = state();
  s.backend = std::move(b);
  // Messages the old host queued belong to the run that had it; a new run must not receive them.
  std::lock_guard lock(s.queueLock);
  s.queue.clear();
}

HostBackend* JavaBridge::backend() {
  return state().backend.get();
}

bool JavaBridge::callStatic(const std::string& className, const std::string& method,
                            std::vector<JavaArg> args) {
  State& s = state();
  keepRecent(s.calls);
  s.calls.push_back({className, method, std::move(args)});
  // Copy: the back end may make calls of its own while answering.
  HostCall call = s.calls.back();
  return s.backend && s.backend->callStatic(call);
}

bool JavaBridge::callActivityInt(const std::string& method, int& result) {
  State& s = state();
  keepRecent(s.calls);
  s.calls.push_back({"", method, {}});
  return s.backend && s.backend->callActivityInt(method, result);
}

const std::vector<HostCall>& JavaBridge::calls() {
  return state().calls;
}

void JavaBridge::clearCalls() {
  state().calls.clear();
}

void JavaBridge::sendMessage(const std::string& objectName, const std::string& method,
                             const std::string& text) {
  State& s = state();
  std::lock_guard lock(s.queueLock);
  s.queue.push_back({objectName, method, text});
}

void JavaBridge::deliver() {
  State& s = state();
  std::vector<Message> batch;
  {
    std::lock_guard lock(s.queueLock);
    // Swapping empties the queue under a short lock. Handlers run after it is released, so one
    // that calls sendMessage does not deadlock; its message waits for the next deliver().
    batch.swap(s.queue);
  }
  if (batch.empty()) return;
  if (!World::hasCurrent()) {
    log("host messages dropped: no world is running");
    return;
  }
  for (const Message& m : batch) {
    // Looked up for each message in turn, so a message can reach an object that an earlier one in
    // the batch created.
    GameObject* target = World::current().find(m.object);
    if (!target) {
      log("host message " + m.method + " dropped: no active scene object named '" + m.object + "'");
      continue;
    }
    if (target->sendMessage(m.method, Value(m.text)) == 0)
      log("host message " + m.method + " dropped: no behaviour on '" + m.object + "' has that operation");
  }
}

}  // namespace engine
