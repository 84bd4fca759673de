#pragma once
// The common callback and event types of the game's screen services and pools.
#include "platform/core/Action.h"

namespace ZQ {

// No arguments, no result; a callback that was never set is always allowed.
using VoidCallback = engine::Action<>;
// One int (a chosen index).
using IntegerCallback = engine::Action<int>;

// Events whose listeners are wired when the scene is built.
struct KilnVoidCallback : engine::Event<> {};
struct KilnIntEvent : engine::Event<int> {};

}  // namespace ZQ
