#pragma once
// The online subsystem's registration, called by the scenes in their fixed order.
namespace ZQ {

void RegisterOnline();

}  // namespace ZQ
