// The registry entry of ConstantSdk: its static fields in dumps and state hashes. ConstantSdk has
// no instances, so no scene can place it.
#pragma once

#include "engine/core/Registry.hpp"

engine::ClassInfo describeConstantSdk();
