#pragma once
// Canvas: the root of a UI tree. A root canvas spans the screen (its world space is screen
// pixels, scaled by scaleFactor) and lays its tree out at the end of a frame's updates when
// something the layout reads changed (see RectTransform::layoutDirty) or the screen did.
#include "platform/math/Vector2.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public UIBehaviour {
public:
    RenderMode renderMode() const { return renderMode_; }
    void set_renderMode(RenderMode mode) { renderMode_ = mode; }
    // Higher orders are drawn over lower ones and take pointer events first.
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int order) { sortingOrder_ = order; }
    // A nested canvas sorts by its own order only with this set.
    bool overrideSorting() const { return overrideSorting_; }
    void set_overrideSorting(bool value) { overrideSorting_ = value; }
    float scaleFactor() const { return scaleFactor_; }
    void set_scaleFactor(float value) {
        scaleFactor_ = value;
        SetLayoutDirty();
    }

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The order this canvas's graphics are sorted by: its own when root or overriding, else
    // that of the canvas above it.
    int effectiveSortingOrder() const;

    // Fits every root canvas to the screen and lays out every UI tree now.
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void LateUpdate() override;

private:
    // Lays the tree out when forced or when it changed since it was last laid out.
    void UpdateCanvas(bool force);

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    Vector2 laidOutFor_;  // the screen size the tree was last laid out for
};

}  // namespace engine
