#pragma once
// The whole look of one car. The profile keeps one per owned car, and a car's
// CarCustomization holds the same record (shared), writing every change into it.
#include <memory>
#include <string>
#include <vector>

#include "core/profile/DecalInfo.h"
#include "platform/json/JsonRecord.h"
#include "platform/math/Vector2.h"

namespace ZQ::CarCustomization {

struct PaintData {
    std::string PaintColor = "4D4D4DFF";
    float Metallic = 0.195f;
    float Smoothness = 1.0f;

    static PaintData GetDefault() { return {}; }
};
ENGINE_JSON_RECORD(PaintData, PaintColor, Metallic, Smoothness)

struct WheelCustomData {
    int SelectedRim = 0;
    std::string RimColor = "FFFFFF";
    float RimGlossiness = 0.65f;
    int RimSize = 20;
    int SelectedBrakeDisk = 0;
    int SelectedTireTexture = 0;
    int TireWidth = 250;
    int TireProfile = 30;

    static WheelCustomData GetDefault() { return {}; }
};
ENGINE_JSON_RECORD(WheelCustomData, SelectedRim, RimColor, RimGlossiness, RimSize, SelectedBrakeDisk,
                   SelectedTireTexture, TireWidth, TireProfile)

// Layer i is shown by decal projector i of the car.
struct DecalsWrapper {
    std::vector<DecalInfo> DecalsList;
};
ENGINE_JSON_RECORD(DecalsWrapper, DecalsList)

class CarCustomData {
public:
    std::string CarId;
    std::string CarName;
    std::vector<PaintData> BodyPaint{PaintData::GetDefault(), PaintData::GetDefault()};
    std::string WindshieldColor = "484848";
    float WindshieldTransparency = 0.8f;
    engine::Vector2 WheelCamber;  // x front axle, y rear axle
    engine::Vector2 AxleWidth;
    engine::Vector2 Suspension{0.6f, 0.5f};
    std::vector<WheelCustomData> WheelCustoms{WheelCustomData::GetDefault(), WheelCustomData::GetDefault()};
    DecalsWrapper Decals;
    std::string FrontGlassWritingValue;
    std::string FrontGlassWritingColor = "FF0000";
    std::string RearGlassWritingValue;
    std::string RearGlassWritingColor = "FF0000";
    std::string LicensePlateValue = "0_Zazuz Oride";

    // A new record equal to other that shares nothing with it.
    static std::shared_ptr<CarCustomData> Copy(const CarCustomData& other);
    // A new copy of the default look of that car.
    static std::shared_ptr<CarCustomData> GetDefaultData(const std::string& carUnifiedId);
};
ENGINE_JSON_RECORD(CarCustomData, CarId, CarName, BodyPaint, WindshieldColor, WindshieldTransparency, WheelCamber,
                   AxleWidth, Suspension, WheelCustoms, Decals, FrontGlassWritingValue, FrontGlassWritingColor,
                   RearGlassWritingValue, RearGlassWritingColor, LicensePlateValue)

}  // namespace ZQ::CarCustomization
