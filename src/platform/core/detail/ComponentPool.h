#pragma once
// Memory for components, from one pool per size: components of one size made one after
// another lie side by side, so the player loop walks the behaviours of a batch of objects in
// memory order instead of hopping between their objects and transforms.
#include <cstddef>

namespace engine::detail {

void* AllocateComponent(std::size_t size);
void FreeComponent(void* memory, std::size_t size) noexcept;

}  // namespace engine::detail
