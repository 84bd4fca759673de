/*
 * Holds delayed calls, each tied to an owner and a 16-byte key, in one shared list that Schedule,
 * Cancel, Has and Run work on.
 */
#pragma once
// Delayed calls by method (Invoke, InvokeRepeating), run on the main thread between frames.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

namespace engine::detail {

class Invoker {
public:
    static Invoker& Get();
    void Schedule(const Object* owner, const std::array<unsigned char, 16>& key, std::function<void()> call,
                  double due, float repeatRate);
    void Cancel(const Object* owner, const std::array<unsigned char, 16>* key);
    bool Has(const Object* owner, const std::array<unsigned char, 16>* key) const;
    void Run(double now);
    void Reset() { calls_.clear(); }

private:
    struct Call {
        Life* owner;  // retained
        std::array<unsigned char, 16> key;
        std::function<void()> call;
        double due;
        float repeatRate;  // below 0: once
        bool cancelled = false;
        // Gives back the hold on owner. A Call is shared by pointer, never copied, as each copy
        // would release once more.
        ~Call() { Release(owner); }
    };
    std::vector<std::shared_ptr<Call>> calls_;
};

}  // namespace engine::detail
