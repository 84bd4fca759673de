/*
 * Stands in for movie playback by waiting out the movie's length on the unscaled clock. Lengths
 * come from SetMovieLength or from a catalogue that is read on the first query. While the
 * coroutine waits, the shared state holds the movie's path for PlayingMovie, and it is emptied
 * when the wait ends.
 */
#include "platform/video/Handheld.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace engine {
namespace {
struct MovieState {
    std::map<std::string, float> lengths;
    bool catalogueRead = false;
    std::string playing;
};
MovieState& State() {
    static MovieState state;
    return state;
}

// "Movies.json": {"Movies": [{"Name": "intro.mp4", "Length": 6.5}, ...]}
void ReadCatalogue(MovieState& s) {
    if (s.catalogueRead) return;
    // Set before the read, so a missing or broken catalogue is tried once and not on every query.
    s.catalogueRead = true;
    std::string text;
    if (!Resources::ReadText("Movies.json", text)) return;
    try {
        auto json = nlohmann::json::parse(text);
        // emplace keeps an existing length, so one set earlier through SetMovieLength wins over
        // the catalogue. Entries read before a faulty one stay.
        for (const auto& m : json.at("Movies"))
            s.lengths.emplace(m.at("Name").get<std::string>(), m.at("Length").get<float>());
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Handheld: the movie catalogue could not be read: ") + e.what());
    }
}

bool CancelPressed() {
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) return true;
    return Input::anyKeyDown() || Input::GetMouseButtonDown(0);
}
}  // namespace

void Handheld::SetMovieLength(const std::string& path, float seconds) { State().lengths[path] = seconds; }

float Handheld::MovieLength(const std::string& path) {
    MovieState& s = State();
    ReadCatalogue(s);
    auto it = s.lengths.find(path);
    return it != s.lengths.end() ? it->second : -1.0f;
}

const std::string& Handheld::PlayingMovie() { return State().playing; }

Coroutine Handheld::PlayFullScreenMovie(std::string path, Color /*background*/, FullScreenMovieControlMode controlMode,
                                        FullScreenMovieScalingMode /*scalingMode*/) {
    const float length = MovieLength(path);
    if (length < 0.0f) {
        Debug::LogWarning("Handheld: no movie '" + path + "'; nothing is played.");
        co_return;
    }
    const bool cancellable = controlMode != FullScreenMovieControlMode::Hidden;
    State().playing = path;
    // A 6.5 second movie started at 10.0 ends at 16.5; one of length 0 skips the loop and ends at
    // once.
    const float end = Time::unscaledTime + length;
    while (Time::unscaledTime < end) {
        // Waits before looking at the input, so the press that started the movie does not also
        // cancel it.
        co_await NextFrame{};
        if (cancellable && CancelPressed()) break;
    }
    State().playing.clear();
}

// Also clears the read flag, so the next query loads the catalogue again.
void Handheld::ResetForTests() { State() = MovieState{}; }

namespace {
[[maybe_unused]] const bool kReset = StaticState::OnReset(&Handheld::ResetForTests);
}  // namespace

}  // namespace engine
