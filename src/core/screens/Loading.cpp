/*
 * Scene indices count from 0, so index 1 is the second.
 */
#include "core/screens/Loading.h"

#include "platform/core/SceneManager.h"

void Loading::Start() { engine::SceneManager::LoadScene(1); }
