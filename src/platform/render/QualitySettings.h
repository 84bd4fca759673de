#pragma once
// QualitySettings: the graphics quality levels by index, from the lowest to the highest.
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    // An index outside the levels is kept to the nearest level.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static void ResetForTests();
};

}  // namespace engine
