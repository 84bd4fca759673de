#pragma once
// The core subsystem's registration: the layout handlers and object templates its screens need,
// added once before any scene is built.
namespace ZQ {

void RegisterCore();

}  // namespace ZQ
