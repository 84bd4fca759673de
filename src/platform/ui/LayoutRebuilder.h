#pragma once
// Lays a UI tree out now: widths first (fitters, then groups, from the top down), then
// heights the same way, so heights may depend on the widths just set.
namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine
