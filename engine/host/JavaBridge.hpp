// The bridge to the Android host activity. On a phone a JNI back end would sit behind this; on the
// desktop the simulated host answers (see SimulatedHost). Calls are made on the game thread; the
// host's messages to a named scene object are queued and delivered at the start of a frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using JavaArg = std::variant<int, std::string>;

struct HostCall {
  std::string className;  // Java class ("" for calls on the current activity)
  std::string method;
  std::vector<JavaArg> args;
};

class HostBackend {
 public:
  virtual ~HostBackend() = default;
  // A static method of a Java class; throws nothing, returns false when the call failed.
  virtual bool callStatic(const HostCall& call) = 0;
  // An int-returning instance method of the current activity; false when the call failed.
  virtual bool callActivityInt(const std::string& method, int& result) = 0;
  // Advances the host's own clock (simulated answers arrive after a wait), real seconds.
  virtual void tick(float /*seconds*/) {}
};

class JavaBridge {
 public:
  // Installs the back end (owned) and drops messages still queued from the old one. Without one
  // every call fails.
  static void setBackend(std::unique_ptr<HostBackend> b);
  static HostBackend* backend();
  static bool callStatic(const std::string& className, const std::string& method,
                         std::vector<JavaArg> args = {});
  static bool callActivityInt(const std::string& method, int& result);
  // The calls made so far, in order (dumps and tests read it); a long session keeps the last few
  // thousand.
  static const std::vector<HostCall>& calls();
  static void clearCalls();
  // Queues a message from the host for the scene object `objectName` (any thread).
  static void sendMessage(const std::string& objectName, const std::string& method, const std::string& text);
  // Delivers queued messages (the World calls this at the start of each frame).
  static void deliver();
};

}  // namespace engine
