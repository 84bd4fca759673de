#pragma once
// The scaled length of the current frame in seconds: the default step of the SmoothDamp helpers.
// The engine clock writes it once per frame (and per fixed step); it is `Time::deltaTime`.
namespace engine::detail {

inline float frameDeltaTime = 0.0f;

}  // namespace engine::detail
