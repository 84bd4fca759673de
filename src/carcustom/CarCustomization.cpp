/*
 * Keeps the look record of a car and reports when it is shown. JSON and default looks both end in
 * ApplySaveData, which stores the record at once and leaves the completion call to the Apply
 * coroutine a frame later.
 */
#include "carcustom/CarCustomization.h"

#include <string>
#include <utility>

#include "core/data/CarDefaultCustomData.h"
#include "platform/core/Debug.h"
#include "platform/json/JsonUtility.h"

namespace ZQ::CarCustomization {

void CarCustomization::ApplySaveData(std::shared_ptr<CarCustomData> data, VoidCallback onComplete,
                                     VoidCallback onFailed) {
    // A null record leaves the look already held in data_ untouched.
    if (!data) {
        onFailed();
        return;
    }
    data_ = std::move(data);
    StartCoroutine(Apply(std::move(onComplete)));
}

void CarCustomization::ApplyDefaultData() { ApplySaveData(CarDefaultCustomData::GetCustomData(CarId)); }

void CarCustomization::ApplySaveDataJson(std::string_view json) {
    // The length is tested before parsing, so an oversized text costs no parse.
    if (json.size() > MaxLookJsonLength) {
        engine::Debug::LogWarning("CarCustomization: a received look of " + std::to_string(json.size()) +
                                  " bytes is too long; showing the default look.");
        ApplyDefaultData();
        return;
    }
    auto look = engine::JsonUtility::FromJson<CarCustomData>(json);
    if (!look) {
        engine::Debug::LogWarning("CarCustomization: a received look could not be read (" + look.error +
                                  "); showing the default look.");
        ApplyDefaultData();
        return;
    }
    ApplySaveData(std::make_shared<CarCustomData>(std::move(*look.value)));
}

// onComplete is taken by value so that it lives in the coroutine's frame across the wait.
engine::Coroutine CarCustomization::Apply(VoidCallback onComplete) {
    co_await engine::NextFrame{};
    onComplete();
}

}  // namespace ZQ::CarCustomization
