#pragma once
// LoadingScreen: the loading overlays of the whole run, a full loading screen and a small one
// with a spinning circle. Only found, never created: the start-up scene holds it. Without one
// the operations log a warning and return, so a scene change that shows a loading screen
// still goes on.
#include "core/common/Instancer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class LoadingScreen : public ZQ::Common::Instancer<LoadingScreen> {
public:
    engine::Ref<engine::GameObject> MainLoadingScreen;
    engine::Ref<engine::GameObject> SimpleLoadingScreen;
    engine::Ref<engine::Transform> LoadingCircle;  // turns clockwise, once every 4 s, while shown

    static void ShowLoading();
    static void HideLoading();
    // Each call adds one more spin: two without a hide turn the circle twice as fast.
    static void ShowSimpleLoading();
    // Stops every spin; the circle keeps its angle.
    static void HideSimpleLoading();

    void Awake() override;

private:
    static LoadingScreen* Get(const char* operation);
};
