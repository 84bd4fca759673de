#include "story/RegisterStory.h"

namespace ZQ {

// The story registers no layout keys or templates yet: its cutscenes come with the mission.
void RegisterStory() {}

}  // namespace ZQ
