/*
 * Appends stream values when writing and steps through them when reading.
 */
#include "platform/net/NetworkStream.h"

namespace engine {

void NetworkStream::SendNext(const NetValue& value) { values_.push_back(value); }

NetValue NetworkStream::ReceiveNext() {
    // Reading from a stream opened for writing also counts as a failure.
    if (writing_ || read_ >= values_.size()) {
        failed_ = true;
        return false;
    }
    return values_[read_++];
}

}  // namespace engine
