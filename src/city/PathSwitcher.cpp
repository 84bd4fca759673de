/*
 * Puts a group of spline walkers on one of several splines, picked by index, and rewinds each
 * walker to its own start position.
 */
#include "city/PathSwitcher.h"

#include <string>

#include "platform/core/Debug.h"

using namespace engine;

void PathSwitcher::Switch(int index) {
    // With an empty TargetPath every index is refused here.
    if (index < 0 || index >= static_cast<int>(TargetPath.size())) {
        Debug::LogWarning("PathSwitcher: no path " + std::to_string(index) + " of " +
                              std::to_string(TargetPath.size()),
                          this);
        return;
    }
    for (const Ref<SplineWalker>& walker : Walkers) {
        if (!walker) continue;
        walker->normalizedPosition = walker->startNormalizedPosition;
        walker->SetSpline(TargetPath[static_cast<size_t>(index)].get());
    }
}
