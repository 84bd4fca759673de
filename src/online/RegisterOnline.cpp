#include "online/RegisterOnline.h"

namespace ZQ {

// The online subsystem registers no layout keys or templates yet; the lobby comes with it.
void RegisterOnline() {}

}  // namespace ZQ
