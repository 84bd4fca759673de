/*
 * Looks the player up once after a delay and turns its grid cell into a place to flee to.
 */
#include "city/RandomTargetPicker.h"

#include "city/PlayerBehaviour.h"
#include "city/Unit.h"

using namespace engine;

namespace {
constexpr float kFindPlayerAfter = 3.0f;
}

void RandomTargetPicker::Start() {
    Unit = GetComponent<::Unit>();
    Invoke(&RandomTargetPicker::FindPlayer, kFindPlayerAfter);
}

void RandomTargetPicker::FindPlayer() { Player = PlayerBehaviour::LocalPlayer(); }

Vector3 RandomTargetPicker::GetSafeDistance(Vector3 /*playerPos*/) {
    if (!Player || !Grid || Grid->MaxSize() == 0) return transform()->position();
    const Node* node = Grid->NodeFromWorldPoint(Player->position());
    // Indices start at 0, hence the -1: in a grid 10 cells wide, column 2 maps to 7 and column 0
    // to 9.
    Node& mirrored = Grid->At(Grid->GridSizeX() - 1 - node->gridX, Grid->GridSizeY() - 1 - node->gridY);
    Dummy.push_back(&mirrored);
    return mirrored.worldPosition;
}
