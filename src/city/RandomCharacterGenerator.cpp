/*
 * Builds one random look in Awake by switching ready-made parts on and off. The head and its
 * accessories are drawn first and the outfit after them; the arms come last because they belong to
 * the head but depend on the outfit's sleeves. Accessory draws start at -1, which matches no part
 * and so means none.
 */
#include "city/RandomCharacterGenerator.h"

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {
void Show(GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}
int Count(const auto& items) { return static_cast<int>(items.size()); }
}  // namespace

void RandomCharacterGenerator::Drop(const std::vector<Ref<GameObject>>& parts) const {
    for (const auto& part : parts) {
        if (!part) continue;
        if (IsDestroy)
            GameObject::Destroy(part.get());
        else
            part->SetActive(false);
    }
}

// Destroys the rejected parts whatever IsDestroy says; Drop alone reads that flag. When the kind
// is not allowed, the chosen part is kept but hidden, and a chosen of -1 removes them all.
void RandomCharacterGenerator::Choose(const std::vector<Ref<GameObject>>& parts, int chosen, bool allowed) const {
    for (int i = 0; i < Count(parts); ++i) {
        GameObject* part = parts[static_cast<size_t>(i)].get();
        if (!part) continue;
        if (i == chosen) {
            part->SetActive(allowed);
        } else {
            part->SetActive(false);
            GameObject::Destroy(part);
        }
    }
}

void RandomCharacterGenerator::Awake() {
    const CharacterSet* head = nullptr;
    if (!Heads.empty()) {
        const int a = Random::Range(0, Count(Heads));
        for (int i = 0; i < Count(Heads); ++i)
            if (GameObject* root = Heads[static_cast<size_t>(i)].Root.get(); root && i != a) {
                root->SetActive(false);
                GameObject::Destroy(root);
            }
        head = &Heads[static_cast<size_t>(a)];
        Show(head->Root.get(), true);
        // Of the draws 0 to 14 eight are even, so the masked branch is taken 8 times in 15.
        const bool masked = UseMask && Random::Range(0, 15) % 2 == 0;
        if (masked) {
            Drop(head->Glasses);
            Drop(head->Hats);
            // With three masks the draw runs from -1 to 2, so one time in four no mask is shown.
            const int b = Random::Range(-1, Count(head->Masks));
            for (int i = 0; i < Count(head->Masks); ++i) Show(head->Masks[static_cast<size_t>(i)].get(), i == b);
        } else {
            Drop(head->Masks);
            Choose(head->Glasses, Random::Range(-1, Count(head->Glasses)), UseGlasses);
            Choose(head->Hats, Random::Range(-1, Count(head->Hats)), UseHats);
        }
    }
    if (Outfits.empty()) return;
    const int s = Random::Range(0, Count(Outfits));
    // Outfits that lose the draw are only hidden, not destroyed.
    for (int i = 0; i < Count(Outfits); ++i) Show(Outfits[static_cast<size_t>(i)].Outfit.get(), i == s);
    const OutfitGroup& outfit = Outfits[static_cast<size_t>(s)];
    if (s == TShirtIndex && !TShirtTextures.empty() && outfit.Outfit)
        if (auto* skin = outfit.Outfit->GetComponentInChildren<SkinnedMeshRenderer>(true))
            if (Material* material = skin->material())
                material->set_mainTexture(
                    TShirtTextures[static_cast<size_t>(Random::Range(0, Count(TShirtTextures)))].get());
    if (!head) return;
    Show(head->LongHand.get(), outfit.UseLongHand);
    Show(head->ShortHand.get(), !outfit.UseLongHand);
}
