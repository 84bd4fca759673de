#pragma once
// How a navigation mesh is cut from the walkable geometry: the agent it is built for and the
// size of the cells the geometry is sampled in. A tile is tileSize cells square.
namespace engine {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;   // highest step walked up
    float agentSlope = 45.0f;  // steepest walkable slope, degrees
    float voxelSize = 0.2f;
    float voxelHeight = 0.1f;
    int tileSize = 256;
    float minRegionArea = 2.0f;  // square metres; smaller islands are dropped
};

}  // namespace engine
