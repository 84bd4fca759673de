#include "platform/testing/EngineTest.h"
