/*
 * Returns the assigned asset, else asks Resources on each call; a failed load logs an error and
 * returns null.
 */
#include "core/carcustomization/GameResources.h"

#include "platform/core/Debug.h"

GameResources* GameResources::Instance() {
    if (assigned_) return assigned_;
    GameResources* asset = engine::Resources::Load<GameResources>(ResourcePath);
    if (!asset) engine::Debug::LogError("[ZQ] FETAL: GameResources NOT Found !!!");
    return asset;
}

void GameResources::set_Instance(GameResources* asset) { assigned_ = asset; }
