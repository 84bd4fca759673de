/*
 * Sizes the grid's cells from this object's own rectangle, in a coroutine started on waking.
 */
#include "core/helpers/GridFitter.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

using namespace engine;

void GridFitter::Awake() { StartCoroutine(Fit()); }

Coroutine GridFitter::Fit() {
    co_await WaitForEndOfFrame{};
    co_await WaitForEndOfFrame{};
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!LayoutGroup || !rect) co_return;
    // A rectangle 500 wide gives 195; one 100 wide gives -5, raised to 0.
    const float width = std::max(0.0f, rect->rect().width * 0.5f - 55.0f);
    LayoutGroup->set_cellSize({width, LayoutGroup->cellSize().y});
}
