#pragma once
// A printout of what is on screen: the active canvases from the bottom one up, and in each
// the visible texts (Arabic read back in logical order), the buttons with whether they can be
// pressed, the input fields with their text, the sliders with their values and the toggles
// with their state. Objects are named by their path from the scene root.
#include <string>

namespace engine {

class GameObject;

class ScreenDump {
public:
    static std::string Write();
    static std::string PathOf(const GameObject* go);
    // Whether the object is shown: active, and on a UI object, under an enabled root canvas
    // that nothing fades out.
    static bool IsShown(const GameObject* go);
};

}  // namespace engine
