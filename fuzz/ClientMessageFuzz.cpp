// The server's parser of client messages: anything a client can send.
#include <cstddef>
#include <cstdint>

#include "platform/net/wire/ClientMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::wire;
    if (auto message = ParseClientMessage({data, size})) {
        // What parses is whole: it encodes back to the same bytes.
        const std::vector<std::uint8_t> again = Encode(*message);
        if (again.size() != size || !std::equal(again.begin(), again.end(), data)) __builtin_trap();
    }
    return 0;
}
