#include "city/RegisterCity.h"

namespace ZQ {

// The city registers no layout keys or templates yet; the scenes call it in its place.
void RegisterCity() {}

}  // namespace ZQ
