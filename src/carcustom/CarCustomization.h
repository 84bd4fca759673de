#pragma once
// CarCustomization: the component on a car model that shows a look. The look record is the
// car's own (the same object the profile or the network handed in), applied over the following
// frames; the model has no paintable parts of its own yet, so applying ends with the record.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/common/Callbacks.h"
#include "core/profile/CarCustomData.h"
#include "platform/core/MonoBehaviour.h"

namespace ZQ::CarCustomization {

class CarCustomization : public engine::MonoBehaviour {
public:
    std::string CarId;  // the car's catalogue id: key of its saved and default looks

    // Makes data the car's current look (not a copy) and applies it; onComplete runs when it is
    // shown, onFailed when there is nothing to apply (no record). Either may be empty.
    void ApplySaveData(std::shared_ptr<CarCustomData> data, VoidCallback onComplete = {}, VoidCallback onFailed = {});
    // The default look of CarId, applied as ApplySaveData without callbacks.
    void ApplyDefaultData();
    // A look received as JSON from another player: longer than MaxLookJsonLength or unreadable,
    // it is logged and the default look is shown.
    void ApplySaveDataJson(std::string_view json);
    static constexpr std::size_t MaxLookJsonLength = 32 * 1024;

    // The look shown (or being applied); null before the first apply.
    const std::shared_ptr<CarCustomData>& CurrentData() const { return data_; }

private:
    engine::Coroutine Apply(VoidCallback onComplete);

    std::shared_ptr<CarCustomData> data_;
};

}  // namespace ZQ::CarCustomization
