#pragma once
// GridFitter: two columns per row. Once the layout has its final size (two ends of frame after
// creation), the grid's cells become half its own width less 55 wide (never less than 0),
// their height unchanged.
#include "platform/core/Coroutine.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/GridLayoutGroup.h"

class GridFitter : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GridLayoutGroup> LayoutGroup;

    void Awake() override;

private:
    engine::Coroutine Fit();
};
