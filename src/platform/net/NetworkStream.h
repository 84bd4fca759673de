#pragma once
// The per-tick stream of one view: its owner writes the blocks of the observed components in
// order, every other client reads them in the same order.
#include <cstddef>
#include <utility>

#include "platform/net/wire/NetValue.h"

namespace engine {

class NetworkStream {
public:
    // A stream to write into.
    NetworkStream() = default;
    // A stream to read from.
    explicit NetworkStream(NetData values) : values_(std::move(values)), writing_(false) {}

    bool IsWriting() const { return writing_; }
    bool IsReading() const { return !writing_; }

    void SendNext(const NetValue& value);
    // The next value; past the end an empty one (false) and Failed() turns true.
    NetValue ReceiveNext();
    // The next value when it has type T; otherwise fallback and Failed() turns true.
    template <class T>
    T ReceiveNext(T fallback) {
        NetValue v = ReceiveNext();
        if (T* t = std::get_if<T>(&v)) return std::move(*t);
        failed_ = true;
        return fallback;
    }
    bool Failed() const { return failed_; }
    std::size_t Count() const { return values_.size(); }
    const NetData& values() const { return values_; }

private:
    NetData values_;
    std::size_t read_ = 0;
    bool writing_ = true;
    bool failed_ = false;
};

// Components in a view's observed list implement this to take part in its stream.
class NetworkObservable {
public:
    virtual ~NetworkObservable() = default;
    virtual void OnNetworkSerializeView(NetworkStream& stream, const struct NetworkMessageInfo& info) = 0;
};

}  // namespace engine
