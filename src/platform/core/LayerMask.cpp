/*
 * Keeps one table of 32 layer names for the program and converts between names, indexes and bit
 * masks. The functions reach it through Names(), which fills in the defaults on first use, and the
 * reset hook registered at the end restores them.
 */
#include "platform/core/LayerMask.h"

#include <array>

#include "platform/core/StaticState.h"

namespace engine {
namespace {
std::array<std::string, 32> Defaults() {
    std::array<std::string, 32> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = Defaults();
    return names;
}
}  // namespace

// Unnamed slots are skipped, so an empty name gives -1; if two layers share a name, the lower
// index wins.
int LayerMask::NameToLayer(std::string_view name) {
    auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Names()[static_cast<size_t>(layer)];
}

// Sets one bit per known name and ignores unknown ones: with the defaults, "Default" (0) and "UI"
// (5) give 1 + 32 = 33.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer <= 31) Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetForTests() { Names() = Defaults(); }

namespace {
[[maybe_unused]] const bool kReset = StaticState::OnReset(&LayerMask::ResetForTests);
}  // namespace

}  // namespace engine
