// The JSON records that come from outside: the stored profile (which a player can edit) and the
// car and character looks other players send with their objects.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/profile/CarCustomData.h"
#include "core/profile/CharacterCustomData.h"
#include "core/profile/PlayerData.h"
#include "platform/json/JsonUtility.h"

namespace {

// A record that reads writes back to a text that reads again to the same text.
template <class T>
void ReadsAndRoundTrips(std::string_view text) {
    auto record = engine::JsonUtility::FromJson<T>(text);
    if (!record) return;
    const std::string written = engine::JsonUtility::ToJson(*record);
    auto again = engine::JsonUtility::FromJson<T>(written);
    if (!again || engine::JsonUtility::ToJson(*again) != written) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadsAndRoundTrips<PlayerData>(text);
    ReadsAndRoundTrips<ZQ::CarCustomization::CarCustomData>(text);
    ReadsAndRoundTrips<CharacterCustomData>(text);
    return 0;
}
