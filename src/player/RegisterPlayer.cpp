#include "player/RegisterPlayer.h"

namespace ZQ {

// The player registers no layout keys yet; its templates are the scene content's.
void RegisterPlayer() {}

}  // namespace ZQ
