#pragma once
// The sprites of the game, read once from "Sprites.json" under the assets folder:
// {"Sprites": [{"Key", "Name", "Width", "Height", "File"}]}.
#include <string>
#include <string_view>

#include "platform/ui/Sprite.h"

namespace engine {

class SpriteCatalog {
public:
    // A new sprite of the catalogue entry with this key; null when there is none.
    static std::unique_ptr<Sprite> Create(std::string_view key);
    // Makes a sprite known by key without a catalogue entry (built content, tests).
    static Sprite* Add(std::string key, std::string name, float width, float height, std::string file = {});
};

}  // namespace engine
