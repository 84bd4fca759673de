#pragma once
// RandomCharacterGenerator: assembles a pedestrian model's look once, when it is made: one
// head, a mask or glasses and a hat (as allowed), one outfit (one of them with a random
// T-shirt texture) and the arms that go with its sleeves. Parts not chosen are destroyed (or
// hidden, without IsDestroy) so pooled pedestrians do not carry them.
#include <vector>

#include "city/CharacterSet.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/render/Texture.h"

struct OutfitGroup {
    bool UseLongHand = false;
    engine::Ref<engine::GameObject> Outfit;
};

class RandomCharacterGenerator : public engine::MonoBehaviour {
public:
    std::vector<CharacterSet> Heads;
    std::vector<OutfitGroup> Outfits;
    std::vector<engine::Ref<engine::Texture>> TShirtTextures;
    int TShirtIndex = 1;
    bool UseMask = false;
    bool UseGlasses = false;
    bool UseHats = false;
    bool IsDestroy = false;

    void Awake() override;

private:
    void Drop(const std::vector<engine::Ref<engine::GameObject>>& parts) const;
    // Shows part chosen (when allowed) and hides, and destroys, every other.
    void Choose(const std::vector<engine::Ref<engine::GameObject>>& parts, int chosen, bool allowed) const;
};
