/*
 * Sends each log message to stderr, if enabled, and then to the registered sinks. The three level
 * methods all go through Write, which builds one LogEntry and passes it on. LogCapture is such a
 * sink: it registers on construction, collects entries while it lives and unregisters on
 * destruction.
 */
#include "platform/core/Debug.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/core/Object.h"

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Debug::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    // Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove
    // a newer sink.
    int nextId = 1;
    bool stderrEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogType type) {
    switch (type) {
        case LogType::Warning: return "warning";
        case LogType::Error: return "error";
        case LogType::Log: break;
    }
    // Log leaves the switch by its break and gets this name, as would a value outside the enum.
    return "info";
}

}  // namespace

void Debug::Log(std::string_view message, const Object* context) { Write(LogType::Log, message, context); }
void Debug::LogWarning(std::string_view message, const Object* context) { Write(LogType::Warning, message, context); }
void Debug::LogError(std::string_view message, const Object* context) { Write(LogType::Error, message, context); }

void Debug::Write(LogType type, std::string_view message, const Object* context) {
    // The entry copies the message and the context's name, so a sink may keep a copy after the
    // caller's text or object is gone.
    LogEntry entry{type, std::string(message), context ? context->name() : std::string()};
    LogState& state = State();
    if (state.stderrEnabled) {
        if (entry.context.empty())
            std::fprintf(stderr, "[%s] %s\n", LevelName(type), entry.message.c_str());
        else
            std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(type), entry.message.c_str(), entry.context.c_str());
    }
    // A sink may add or remove sinks while it runs.
    const std::vector<SinkEntry> sinks = state.sinks;
    // Because the loop runs over the copy, a sink removed during it still gets this entry, and one
    // added during it starts with the next.
    for (const SinkEntry& s : sinks) s.sink(entry);
}

int Debug::AddSink(Sink sink) {
    LogState& state = State();
    state.sinks.push_back({state.nextId, std::move(sink)});
    return state.nextId++;
}

void Debug::RemoveSink(int id) {
    auto& sinks = State().sinks;
    // An unknown id matches nothing and leaves the list unchanged.
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& s) { return s.id == id; }), sinks.end());
}

void Debug::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

// The sink holds this object's address, which would go stale in a copied or moved capture.
// entries_ is declared before sink_, so the list exists before the first entry can arrive.
LogCapture::LogCapture() : sink_(Debug::AddSink([this](const LogEntry& e) { entries_.push_back(e); })) {}
LogCapture::~LogCapture() { Debug::RemoveSink(sink_); }

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    for (const LogEntry& e : entries_) out.push_back(e.message);
    return out;
}

std::vector<std::string> LogCapture::Messages(LogType type) const {
    std::vector<std::string> out;
    for (const LogEntry& e : entries_)
        if (e.type == type) out.push_back(e.message);
    return out;
}

bool LogCapture::Contains(std::string_view message) const { return Count(message) > 0; }

// Compares whole messages, not parts: "load" does not count "load failed". Level and context are
// ignored.
int LogCapture::Count(std::string_view message) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const LogEntry& e) { return e.message == message; }));
}

}  // namespace engine
