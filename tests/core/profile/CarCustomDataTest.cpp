/*
 * Checks the JSON form of a car's look, together with the colour and rotation values worked out
 * beside it. The record tests share one route: a CarCustomData is built in memory, written or read
 * by JsonUtility and compared as text through Text(), so a failed comparison shows both documents.
 * The first test fixes the exact text of a default record; later ones compare against freshly
 * constructed records instead of repeating that text. The last two tests need no record: they
 * cover hex text in ColorUtils and the tint and rotation that a DecalInfo derives from its own
 * fields.
 */
#include "core/profile/CarCustomData.h"
#include "core/profile/ColorUtils.h"
#include "platform/json/JsonUtility.h"
#include "platform/testing/EngineTest.h"

namespace ZQ::CarCustomization {
namespace {

using engine::JsonUtility;

class CarCustomDataTest : public engine::testing::EngineTest {};

// Every float is written with digits that read back to the same value, so two records are
// equal field by field exactly when their texts are equal.
std::string Text(const CarCustomData& record) { return JsonUtility::ToJson(record); }

TEST_F(CarCustomDataTest, AFreshRecordIsWrittenWithEveryKeyInOrder) {
    // A fresh record holds two equal paints and two equal wheels, so each text is spliced in
    // twice. The whole string is compared, which makes key order and the way numbers are written
    // part of the expectation.
    const std::string paint = R"({"PaintColor":"4D4D4DFF","Metallic":0.195,"Smoothness":1.0})";
    const std::string wheel =
        R"({"SelectedRim":0,"RimColor":"FFFFFF","RimGlossiness":0.65,"RimSize":20,"SelectedBrakeDisk":0,)"
        R"("SelectedTireTexture":0,"TireWidth":250,"TireProfile":30})";
    EXPECT_EQ(Text(CarCustomData{}),
              R"({"CarId":"","CarName":"","BodyPaint":[)" + paint + "," + paint +
                  R"(],"WindshieldColor":"484848","WindshieldTransparency":0.8,"WheelCamber":{"x":0.0,"y":0.0},)"
                  R"("AxleWidth":{"x":0.0,"y":0.0},"Suspension":{"x":0.6,"y":0.5},"WheelCustoms":[)" + wheel + "," +
                  wheel +
                  R"(],"Decals":{"DecalsList":[]},"FrontGlassWritingValue":"","FrontGlassWritingColor":"FF0000",)"
                  R"("RearGlassWritingValue":"","RearGlassWritingColor":"FF0000","LicensePlateValue":"0_Zazuz Oride"})");

    // The default rotations are written with w 0, which is not the identity quaternion. The
    // rotation test below therefore sets Rotation before it multiplies with it.
    DecalInfo layer;
    EXPECT_EQ(JsonUtility::ToJson(layer),
              R"({"Index":0,"ScreenOffset":{"x":0.0,"y":0.0,"z":0.0},"Position":{"x":0.0,"y":0.0,"z":0.0},)"
              R"("Rotation":{"x":0.0,"y":0.0,"z":0.0,"w":0.0},"ExtraRotation":0.0,"Scale":{"x":1.0,"y":3.0,"z":1.0},)"
              R"("HexColor":"","CameraPosition":{"Rotation":{"x":0.0,"y":0.0,"z":0.0,"w":0.0},)"
              R"("Position":{"x":0.0,"y":0.0,"z":0.0},"Distance":0.0}})");
}

TEST_F(CarCustomDataTest, RecordsReadBackFieldByField) {
    CarCustomData record;
    record.CarId = "car_03";
    record.BodyPaint[1].Metallic = 0.1f;
    // More digits than a float can hold: the nearest float is what gets written, and reading must
    // give that same float again.
    record.Suspension = {0.123456789f, 0.3f};
    record.WheelCustoms[0].RimSize = 27;
    DecalInfo layer;
    layer.Index = 4;
    layer.Rotation = engine::Quaternion::Euler(10.0f, 20.0f, 30.0f);
    layer.CameraPosition = ZQ::Common::CameraPosition(engine::Quaternion::identity(), {1.0f, 2.0f, 3.0f}, 4.5f);
    record.Decals.DecalsList = {layer, DecalInfo{}};
    // Four letters of two UTF-8 bytes each, so text outside ASCII has to survive the round trip as
    // well.
    record.FrontGlassWritingValue = "\xd8\xb2\xd9\x8a\xd8\xa7\xd8\xaf";

    // The fresh record covers empty strings and an empty decal list, the filled one changed
    // elements inside arrays and nested objects.
    for (const CarCustomData& source : {CarCustomData{}, record}) {
        auto back = JsonUtility::FromJson<CarCustomData>(Text(source));
        ASSERT_TRUE(back) << back.error;
        EXPECT_EQ(Text(*back), Text(source));
    }
}

TEST_F(CarCustomDataTest, ReadingStartsFromAFreshRecord) {
    struct Case {
        const char* name;
        const char* text;
        // Turns a fresh record into the expected result. A case states only its differences, and
        // each field it leaves alone is checked against its default.
        void (*change)(CarCustomData& expected);
    };
    const Case cases[] = {
        {"only the plate", R"({"LicensePlateValue":"3_12345"})",
         [](CarCustomData& e) { e.LicensePlateValue = "3_12345"; }},
        {"unknown keys", R"({"Spoiler":{"x":1},"CarName":"n","Decals":{"Extra":[]}})",
         [](CarCustomData& e) { e.CarName = "n"; }},
        {"arrays replace the constructed ones",
         R"({"BodyPaint":[{"PaintColor":"FF0000FF","Metallic":0.5,"Smoothness":0.25}],"WheelCustoms":[]})",
         [](CarCustomData& e) {
             // One paint in the text leaves one paint in the record; the second constructed paint
             // must not stay behind it.
             e.BodyPaint = {PaintData{"FF0000FF", 0.5f, 0.25f}};
             // An empty array is not the same as a missing key: it removes both constructed
             // wheels, while a missing key keeps them.
             e.WheelCustoms.clear();
         }},
        {"longer arrays", R"({"BodyPaint":[{},{},{}]})",
         [](CarCustomData& e) { e.BodyPaint.resize(3); }},
        {"a decal layer with only some keys", R"({"Decals":{"DecalsList":[{"Index":7,"Scale":{"y":5}}]}})",
         [](CarCustomData& e) {
             DecalInfo layer;
             layer.Index = 7;
             // The text gives only y, which goes from 3 to 5, while x and z keep the 1 of a fresh
             // layer. Defaults thus apply inside list elements too.
             layer.Scale = {1.0f, 5.0f, 1.0f};
             e.Decals.DecalsList = {layer};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = JsonUtility::FromJson<CarCustomData>(c.text);
        ASSERT_TRUE(read) << read.error;
        CarCustomData expected;
        c.change(expected);
        EXPECT_EQ(Text(*read), Text(expected));
    }
    // One wrong type fails the whole read. The error gives the path to the value with indexes from
    // zero, so the second wheel is WheelCustoms[1].
    auto bad = JsonUtility::FromJson<CarCustomData>(R"({"WheelCustoms":[{},{"RimSize":"big"}]})");
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.error, "WheelCustoms[1].RimSize: expected a whole number, got a string");
}

TEST_F(CarCustomDataTest, ACopySharesNothingWithItsSource) {
    CarCustomData source;
    source.Decals.DecalsList.push_back(DecalInfo{});
    // Taken before the copy exists, so a later write that reached the source through shared
    // storage would show as a difference.
    const std::string before = Text(source);

    std::shared_ptr<CarCustomData> copy = CarCustomData::Copy(source);
    ASSERT_EQ(Text(*copy), before);
    // The writes go to an array element, an existing decal, the length of the decal list and a
    // plain string, because each of these could be shared separately.
    copy->BodyPaint[0].PaintColor = "00FF00FF";
    copy->WheelCustoms[1].TireWidth = 300;
    copy->Decals.DecalsList[0].Index = 9;
    copy->Decals.DecalsList.push_back(DecalInfo{});
    copy->LicensePlateValue = "1_x";
    EXPECT_EQ(Text(source), before);
}

TEST_F(CarCustomDataTest, ColoursToAndFromHexText) {
    struct ToHexCase {
        engine::Color color;
        const char* hex;
    };
    // Channels are clamped to 0..1, multiplied by 255 and cut down, not rounded: 0.5 gives 127.5
    // and so 7F, 0.999 gives 254.7 and so FE, while 2 becomes FF and -1 becomes 00.
    for (ToHexCase c : {ToHexCase{{1.0f, 0.0f, 0.0f, 1.0f}, "FF0000FF"}, ToHexCase{{0.5f, 0.5f, 0.5f, 1.0f}, "7F7F7FFF"},
                        ToHexCase{{2.0f, -1.0f, 1.0f, 0.0f}, "FF00FF00"}, ToHexCase{{0.999f, 0.004f, 0.2f, 1.0f}, "FE0133FF"}}) {
        EXPECT_EQ(ColorUtils::ToHex(c.color), c.hex);
    }

    struct HexCase {
        const char* text;
        bool valid;
        engine::Color32 color;
    };
    // One leading # is optional. Three or four digits are doubled, so F808 means FF 88 00 88, and
    // without alpha digits alpha is 255. Seven digits give the first three doubled. Five digits,
    // ten digits, a space or a second # fail.
    const HexCase cases[] = {
        {"#ff8800", true, {255, 136, 0, 255}}, {"F80", true, {255, 136, 0, 255}},
        {"F808", true, {255, 136, 0, 0x88}},   {"FF880080", true, {255, 136, 0, 0x80}},
        {"#F80A", true, {255, 136, 0, 0xAA}},  {"1234567", true, {0x11, 0x22, 0x33, 255}},
        {"4D4D4DFF", true, {0x4D, 0x4D, 0x4D, 255}},
        {"12345", false, {0, 0, 0, 0}},        {"GG0000", false, {0, 0, 0, 0}},
        {"", false, {0, 0, 0, 0}},             {"#", false, {0, 0, 0, 0}},
        {"##F80", false, {0, 0, 0, 0}},        {"FF8800FF00", false, {0, 0, 0, 0}},
        {" F80", false, {0, 0, 0, 0}},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at 9 in each channel, so a failed parse passes only if it really sets the colour
        // to all zeros.
        engine::Color32 color(9, 9, 9, 9);
        EXPECT_EQ(ColorUtils::HexToColor(c.text, color), c.valid);
        EXPECT_EQ(color.r, c.color.r);
        EXPECT_EQ(color.g, c.color.g);
        EXPECT_EQ(color.b, c.color.b);
        EXPECT_EQ(color.a, c.color.a);
    }
}

TEST_F(CarCustomDataTest, DecalTintAndTotalRotation) {
    DecalInfo layer;
    EXPECT_EQ(layer.Color(), engine::Color::white()) << "an unset tint reads as white";
    layer.HexColor = "not a colour";
    EXPECT_EQ(layer.Color(), engine::Color::white());
    layer.set_Color(engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(layer.HexColor, "FF00007F");
    // The tint is kept as eight-bit hex text, so alpha loses precision: 0.5 is stored as 7F and
    // comes back as 127/255, about 0.498.
    EXPECT_EQ(layer.Color(), engine::Color(1.0f, 0.0f, 0.0f, 127.0f / 255.0f));

    layer.Rotation = engine::Quaternion::identity();
    layer.ExtraRotation = 90.0f;
    // ExtraRotation is an angle in degrees about the up axis.
    EXPECT_EQ(layer.TotalRotation(), engine::Quaternion::AngleAxis(90.0f, engine::Vector3::up()));
    EXPECT_EQ(layer.TotalRotation() * engine::Vector3::forward(), engine::Vector3::right());

    layer.Rotation = engine::Quaternion::AngleAxis(90.0f, engine::Vector3::right());  // forward turns down
    layer.ExtraRotation = 0.0f;
    EXPECT_EQ(layer.TotalRotation(), layer.Rotation);
    // The extra turn comes first in the projector's own frame (Rotation * turn): forward turns
    // right, which the base rotation keeps; turning after the base would leave it pointing down.
    layer.ExtraRotation = 90.0f;
    EXPECT_EQ(layer.TotalRotation() * engine::Vector3::forward(), engine::Vector3::right());
    // The extra turn takes right to backward; the base rotation, which takes forward to down, then
    // takes backward to up.
    EXPECT_EQ(layer.TotalRotation() * engine::Vector3::right(), engine::Vector3::up());
}

}  // namespace
}  // namespace ZQ::CarCustomization
