#pragma once
// A printout of what is on screen: the active canvases from the bottom one up, and in each
// the visible texts (Arabic read back in logical order) and the buttons with whether they
// can be pressed. Objects are named by their path from the scene root.
#include <string>

namespace engine {

class GameObject;

class ScreenDump {
public:
    static std::string Write();
    static std::string PathOf(const GameObject* go);
};

}  // namespace engine
