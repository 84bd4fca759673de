#pragma once
// Bounds every decoded message is held to, on both sides.
#include <cstddef>

namespace engine::wire {

inline constexpr std::size_t kMaxNameBytes = 64;       // property keys, room names, methods, ids
inline constexpr std::size_t kMaxTextBytes = 8192;     // string values (look JSON, chat text)
inline constexpr std::size_t kMaxPathBytes = 128;      // template paths
inline constexpr std::size_t kMaxTableEntries = 64;    // a property table
inline constexpr std::size_t kMaxDataValues = 64;      // instantiation data, call arguments, a stream
inline constexpr std::size_t kMaxIntArray = 256;       // an array of integers
inline constexpr std::size_t kMaxViewsPerObject = 16;  // views of one networked object
inline constexpr std::size_t kMaxListEntries = 1024;   // rooms in a list, players in a room

// View ids: each actor allocates its own range; ids below kViewsPerActor belong to the scene.
inline constexpr int kViewsPerActor = 1000;

}  // namespace engine::wire
