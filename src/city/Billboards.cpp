/*
 * Swaps the boards' materials at start and then loops the texture offset of the ad sheets. The
 * sheets are shared materials, so one sequence per sheet moves the boards that use it in step.
 * Replacement picks the material by name, and a slot whose name matches nothing keeps its own.
 */
#include "city/Billboards.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Vector2.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"

using namespace engine;

Material* Billboards::Replacement(Material* slot) const {
    if (!slot) return slot;
    std::string name = slot->name();
    // tolower is undefined for negative char values, hence the unsigned char.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.find("model") != std::string::npos) return BillboardMaterial;
    if (name.find('3') != std::string::npos) return ThreeAdMaterial;
    if (name.find("square") != std::string::npos) return SquareAdMaterial;
    if (name.find("rect") != std::string::npos) return RectangleAdMaterial;
    return slot;
}

void Billboards::Start() {
    for (MeshRenderer* renderer : gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        std::vector<Material*> slots = renderer->sharedMaterials();
        for (Material*& slot : slots) slot = Replacement(slot);
        renderer->set_sharedMaterials(slots);
    }
    for (Material* sheet : {SquareAdMaterial.get(), RectangleAdMaterial.get(), ThreeAdMaterial.get()}) Animate(sheet);
}

void Billboards::Animate(Material* sheet) {
    if (!sheet) return;
    sheet->set_mainTextureOffset({0.0f, 0.0f});
    // The tween callbacks outlive this call, so they copy the Ref and test it each time in case
    // the material is gone.
    Ref<Material> target = sheet;
    auto move = [&](Vector2 to) {
        return TweenManager::To<Vector2>([target] { return target ? target->mainTextureOffset() : Vector2{}; },
                                         [target](Vector2 v) {
                                             if (target) target->set_mainTextureOffset(v);
                                         },
                                         to, LerpTime);
    };
    const Vector2 stops[] = {{0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, {0.0f, 0.0f}};
    auto sequence = TweenManager::CreateSequence();
    // With the default times the slides start at 3, 6, 9 and 12 s; the last returns to the first
    // ad, so the loop restarts without a jump.
    for (int i = 0; i < 4; ++i) sequence->Insert(ScreenWaitTime * static_cast<float>(i + 1), move(stops[i]));
    sequence->SetTarget(this)->SetLoops(-1);
}
