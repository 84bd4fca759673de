/*
 * Resets a frame's draw list to its defaults while saving the six arrays' storage, by moving them
 * out, assigning a fresh list and moving them back.
 */
#include "platform/window/DrawList.h"

namespace engine::window {

void FrameDrawList::Clear() {
    // The arrays keep their capacity from frame to frame.
    std::vector<SceneVertex> sv = std::move(sceneVertices);
    std::vector<uint32_t> si = std::move(sceneIndices);
    std::vector<SceneDraw> sd = std::move(sceneDraws);
    std::vector<UiVertex> uv = std::move(uiVertices);
    std::vector<uint32_t> ui = std::move(uiIndices);
    std::vector<UiBatch> ub = std::move(uiBatches);
    *this = FrameDrawList{};
    // The saved arrays still hold the last frame's elements; clear drops these and leaves the
    // capacity.
    sv.clear(), si.clear(), sd.clear(), uv.clear(), ui.clear(), ub.clear();
    sceneVertices = std::move(sv), sceneIndices = std::move(si), sceneDraws = std::move(sd);
    uiVertices = std::move(uv), uiIndices = std::move(ui), uiBatches = std::move(ub);
}

}  // namespace engine::window
