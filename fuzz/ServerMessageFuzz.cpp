// The client's parser of server messages: anything a server (or someone posing as one) sends.
#include <cstddef>
#include <cstdint>

#include "platform/net/wire/ServerMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::wire;
    if (auto message = ParseServerMessage({data, size})) {
        const std::vector<std::uint8_t> again = Encode(*message);
        if (again.size() != size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
    }
    return 0;
}
