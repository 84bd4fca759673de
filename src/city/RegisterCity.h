#pragma once
// The city subsystem's registration, called by the scenes in their fixed order.
namespace ZQ {

void RegisterCity();

}  // namespace ZQ
