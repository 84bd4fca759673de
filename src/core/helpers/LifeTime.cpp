/*
 * Passes the delay to Destroy once, so nothing is counted per frame.
 */
#include "core/helpers/LifeTime.h"

#include "platform/core/GameObject.h"

void LifeTime::Start() { Destroy(gameObject(), Lifetime); }
