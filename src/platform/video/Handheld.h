#pragma once
// Full-screen movie playback. There is no video decoder here: a movie "plays" for its length
// on the real-time engine clock, so the screen is covered for as long as the movie lasts, and
// a touch (or any key) ends it early when its control mode allows.
#include <string>

#include "platform/core/Coroutine.h"
#include "platform/math/Color.h"

namespace engine {

enum class FullScreenMovieControlMode { Full, Minimal, CancelOnInput, Hidden };
enum class FullScreenMovieScalingMode { None, AspectFit, AspectFill, Fill };

class Handheld {
public:
    // Await it from a routine; it ends when the movie has ended or was cancelled. A movie
    // without a known length is logged and ends at once.
    static Coroutine PlayFullScreenMovie(std::string path, Color background = Color::black(),
                                         FullScreenMovieControlMode controlMode = FullScreenMovieControlMode::Full,
                                         FullScreenMovieScalingMode scalingMode = FullScreenMovieScalingMode::AspectFit);
    // The length of a movie file; the catalogue asset "Movies" provides the game's.
    static void SetMovieLength(const std::string& path, float seconds);
    static float MovieLength(const std::string& path);  // below 0 when unknown
    // The movie on screen, empty when none.
    static const std::string& PlayingMovie();
    static void ResetForTests();
};

}  // namespace engine
