#pragma once
// The story subsystem's registration, called by the scenes in their fixed order.
namespace ZQ {

void RegisterStory();

}  // namespace ZQ
