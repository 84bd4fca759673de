#pragma once
// Billboards: the advertising boards of the city. When the scene starts every material slot of
// the mesh renderers below it is given the shared material its name calls for (first match
// of the lower-cased name: "model" the board, "3", "square", "rect" the ad sheets), and each
// ad sheet, a 2 x 2 grid of ads, slides from ad to ad, ScreenWaitTime apart, each slide
// lasting LerpTime, for ever.
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

class Billboards : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Material> BillboardMaterial;
    engine::Ref<engine::Material> SquareAdMaterial;
    engine::Ref<engine::Material> RectangleAdMaterial;
    engine::Ref<engine::Material> ThreeAdMaterial;
    float LerpTime = 0.5f;
    float ScreenWaitTime = 3.0f;

    void Start() override;

private:
    engine::Material* Replacement(engine::Material* slot) const;
    void Animate(engine::Material* sheet);
};
