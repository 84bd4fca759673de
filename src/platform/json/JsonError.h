#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A JSON text that does not fit the record it is read into: what was wrong and where
// ("BodyPaint[1].Metallic: expected a number, got a string").
class JsonError : public std::runtime_error {
public:
    explicit JsonError(std::string message) : std::runtime_error(message), message_(std::move(message)) {}
    JsonError(std::string path, std::string message)
        : std::runtime_error(path + ": " + message), path_(std::move(path)), message_(std::move(message)) {}

    const std::string& path() const { return path_; }
    const std::string& message() const { return message_; }

    // The same error one level further out: key "Decals" turns "DecalsList[0]" into
    // "Decals.DecalsList[0]"; an index turns "Id" into "[3].Id".
    JsonError Within(const std::string& key) const;
    JsonError Within(std::size_t index) const;

private:
    std::string path_;
    std::string message_;
};

}  // namespace engine
