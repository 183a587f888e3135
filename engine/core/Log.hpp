// The engine's log: lines go to stderr and to every registered receiver (the on-screen console is one).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

using LogReceiver = std::function<void(std::string_view line)>;

// Writes one line. Safe to call from the game thread at any time.
void log(std::string_view line);
// Registers a receiver; returns an id for removeLogReceiver.
int addLogReceiver(LogReceiver receiver);
void removeLogReceiver(int id);
// Silences stderr echo (tests keep the receivers only).
void setLogToStderr(bool on);

}  // namespace engine
