/*
 * Runs delayed and repeating calls on behalf of objects. Schedule stores a call with its due time,
 * Cancel marks calls, and Run carries out what is due and then removes the marked ones.
 */
#include "platform/core/detail/Invoker.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/core/detail/World.h"

namespace engine::detail {

Invoker& Invoker::Get() {
    static Invoker invoker;
    return invoker;
}

void ScheduleInvoke(const Object* owner, const std::array<unsigned char, 16>& key, std::function<void()> call,
                    float delay, float repeatRate) {
    Invoker::Get().Schedule(owner, key, std::move(call), World::Get().time + std::max(0.0f, delay), repeatRate);
}
void CancelInvokes(const Object* owner, const std::array<unsigned char, 16>* key) { Invoker::Get().Cancel(owner, key); }
bool HasInvokes(const Object* owner, const std::array<unsigned char, 16>* key) { return Invoker::Get().Has(owner, key); }

void Invoker::Schedule(const Object* owner, const std::array<unsigned char, 16>& key, std::function<void()> call,
                       double due, float repeatRate) {
    auto c = std::make_shared<Call>();
    // The life record is held rather than the object, so Run can see from a null object pointer
    // that the owner is gone.
    c->owner = owner->life();
    Retain(c->owner);
    c->key = key;
    c->call = std::move(call);
    c->due = due;
    c->repeatRate = repeatRate;
    calls_.push_back(std::move(c));
}

void Invoker::Cancel(const Object* owner, const std::array<unsigned char, 16>* key) {
    // Only marked, so a call may cancel itself or others while Run is going through them.
    for (auto& c : calls_)
        if (c->owner == owner->life() && (!key || c->key == *key)) c->cancelled = true;
}

bool Invoker::Has(const Object* owner, const std::array<unsigned char, 16>* key) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
        return !c->cancelled && c->owner == owner->life() && (!key || c->key == *key);
    });
}

void Invoker::Run(double now) {
    // Calls may schedule more while running, which can reallocate calls_; the additions wait for
    // the next Run.
    const std::vector<std::shared_ptr<Call>> snapshot = calls_;
    for (const auto& c : snapshot) {
        // A repeating call catches up when frames are longer than its period.
        for (int runs = 0; runs < 1000 && !c->cancelled && c->due <= now; ++runs) {
            Object* owner = c->owner->object;
            if (!owner) {
                c->cancelled = true;
                break;
            }
            // Done before the call, so an exception cannot make it run again for the same due
            // time. With rate 0.5, due 1.0 and now 2.1 it runs three times, leaving due at 2.5.
            if (c->repeatRate < 0.0f)
                c->cancelled = true;
            else
                c->due += c->repeatRate > 0.0f ? c->repeatRate : Time::deltaTime > 0 ? Time::deltaTime : 1e-3;
            try {
                c->call();
            } catch (const std::exception& e) {
                Debug::LogError(std::string("Exception in delayed call: ") + e.what(), owner);
            }
        }
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const auto& c) { return c->cancelled; }), calls_.end());
}

}  // namespace engine::detail
