#pragma once
// The player subsystem's registration, called by the scenes in their fixed order.
namespace ZQ {

void RegisterPlayer();

}  // namespace ZQ
