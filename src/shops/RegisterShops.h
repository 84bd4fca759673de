#pragma once
// The shops subsystem's registration, called by the scenes in their fixed order.
namespace ZQ {

void RegisterShops();

}  // namespace ZQ
