/*
 * Collects reset callbacks in a function-local vector, so it exists whenever a static initialiser
 * elsewhere first adds one, and runs them on demand.
 */
#include "platform/core/StaticState.h"

#include <utility>
#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool StaticState::OnReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void StaticState::ResetAll() {
    for (const auto& reset : Resets()) reset();
}

}  // namespace engine
