#pragma once
// Base of the game's data assets: `T::Instance()` is the asset at `T::ResourcePath`. One rule for
// all of them: an asset handed in through `set_Instance` wins while it lives; otherwise the asset
// is loaded through `Resources`, which keeps it, and while it cannot be loaded every read logs
// `T::NotFoundLog()` (by default "[ZQ] FETAL: " + `T::AssetName` + " NOT Found !!!") and tries
// again.
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

namespace ZQ {

template <class T>
class DataAsset : public engine::ScriptableObject {
public:
    static T* Instance() {
        if (assigned_) return assigned_.get();
        T* asset = engine::Resources::Load<T>(T::ResourcePath);
        if (!asset) engine::Debug::LogError(T::NotFoundLog());
        return asset;
    }
    // Replaces the loaded asset (null: load it again on the next read).
    static void set_Instance(T* asset) { assigned_ = asset; }

    static std::string NotFoundLog() { return "[ZQ] FETAL: " + std::string(T::AssetName) + " NOT Found !!!"; }

private:
    static inline engine::Ref<T> assigned_;
};

}  // namespace ZQ
