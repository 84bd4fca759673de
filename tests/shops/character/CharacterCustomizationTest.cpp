/*
 * Tests how CharacterCustomization turns a look record into visible parts, a face texture and a
 * hair colour. MakeModel builds a small model by hand, the look comes from Look(), from the
 * defaults or from JSON text, and Shown() writes the active pieces as one string to compare with
 * the expected result. The cases cover parts that hide one another, values outside the model, and
 * looks that are null or unreadable. SetUp loads a profile before any model is made.
 */
#include <memory>

#include "shops/character/CharacterCustomization.h"
#include "core/data/GameStoresData.h"
#include "core/helpers/ItemId.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/testing/EngineTest.h"

using namespace engine;

namespace {
// A character model with eight part sets of three pieces each, a head material and tintable
// hair, as the editor sets them up.
class CharacterCustomizationTest : public engine::testing::EngineTest {
protected:
    Material headMat{Shader::Find("Standard")};
    // Hair pieces of every model built in a test use this one material, and the tint is written to
    // it directly, so tests can read the colour here. The head differs: its renderer changes a
    // copy.
    Material hairMat{Shader::Find("Standard")};

    CharacterCustomization* MakeModel(bool male) {
        GameObject* root = GameObject::Create(male ? "Vozudi" : "Rerir");
        // The root stays inactive until its part sets, police hat and head are assigned, so that
        // activating it at the end finds a complete model.
        root->SetActive(false);
        auto* c = root->AddComponent<CharacterCustomization>();
        c->IsMale = male;
        // Takes the addresses of the component's fields so that the assignment at the end of the
        // loop fills in the component itself.
        for (auto* set : {&c->Outfits, &c->Tops, &c->Bottoms, &c->Shoes, &c->Hairs, &c->Glasses, &c->Hats, &c->Masks}) {
            GameObject* holder = GameObject::Create("Set");
            holder->transform()->SetParent(root->transform(), false);
            auto* parts = holder->AddComponent<SelectableParts>();
            for (int i = 0; i < 3; ++i) {
                GameObject* piece = GameObject::Create("Piece" + std::to_string(i));
                piece->transform()->SetParent(holder->transform(), false);
                // Ids repeat across the sets: each has item_0 to item_2, so an id identifies a
                // piece only within its own set.
                piece->AddComponent<ItemId>()->Id = "item_" + std::to_string(i);
                if (set == &c->Hairs) piece->AddComponent<SkinnedMeshRenderer>()->set_sharedMaterial(&hairMat);
                parts->Parts.emplace_back(piece);
            }
            *set = parts;
        }
        GameObject* police = GameObject::Create("PoliceHat");
        police->transform()->SetParent(root->transform(), false);
        // Starts hidden, so a test that finds it active knows that the customization switched it
        // on.
        police->SetActive(false);
        c->PoliceHat = police;
        auto* head = GameObject::Create("Head");
        head->transform()->SetParent(root->transform(), false);
        auto* mesh = head->AddComponent<SkinnedMeshRenderer>();
        mesh->set_sharedMaterial(&headMat);
        c->HeadMesh = mesh;
        root->SetActive(true);
        return c;
    }

    void SetUp() override {
        headMat.set_name("Vozudi_Head");
        hairMat.set_name("Hair");
        PlayerDataManager::LoadData();  // first-run profile
    }

    // Lists the active pieces in a fixed set order, for example "tops=1 hair=1", which the
    // expected strings must follow. Two active pieces in one set would both appear, so a piece
    // that was not switched off is noticed. The police hat is not included.
    static std::string Shown(const CharacterCustomization* c) {
        std::string out;
        const std::pair<const char*, SelectableParts*> sets[] = {
            {"outfit", c->Outfits}, {"tops", c->Tops},       {"bottoms", c->Bottoms}, {"shoes", c->Shoes},
            {"hair", c->Hairs},     {"glasses", c->Glasses}, {"hat", c->Hats},         {"mask", c->Masks}};
        for (auto [name, set] : sets) {
            for (int i = 0; i < set->ItemsCount(); ++i)
                if (set->Parts[static_cast<size_t>(i)]->activeSelf())
                    out += std::string(out.empty() ? "" : " ") + name + "=" + std::to_string(i);
        }
        return out;
    }

    // A value of -1 means no piece from that set. Fields without a parameter, such as FaceTexture
    // and HairColor, keep the defaults of CharacterCustomData.
    static std::shared_ptr<CharacterCustomData> Look(int outfit, int tops, int bottoms, int shoes, int hair, int hat,
                                                     int mask) {
        auto d = std::make_shared<CharacterCustomData>();
        d->Outfit = outfit;
        d->Tops = tops;
        d->Bottoms = bottoms;
        d->Shoes = shoes;
        d->Hair = hair;
        d->Hat = hat;
        d->Mask = mask;
        return d;
    }
};
}  // namespace

TEST_F(CharacterCustomizationTest, ExclusionRulesOnBothModels) {
    struct Case {
        const char* what;
        bool male;
        std::shared_ptr<CharacterCustomData> look;
        // Expected result in the format of Shown(). It can differ from the look: both female cases
        // ask for hair 1 but show hair 0, and in the hat and mask case neither hat 0 nor hair 1
        // appears.
        const char* shown;
    } cases[] = {
        {"default look, male", true, std::make_shared<CharacterCustomData>(), "outfit=2 hair=0"},
        {"female, head-covering outfit 2, hair comes back", false, Look(2, -1, -1, -1, 1, -1, -1), "outfit=2 hair=0"},
        {"female, head-covering outfit 0", false, Look(0, -1, -1, -1, 1, -1, -1), "outfit=0 hair=0"},
        {"male, head-covering outfit 0 hides hair", true, Look(0, -1, -1, -1, 1, -1, -1), "outfit=0"},
        {"outfit and a top: the top wins, separates as recorded", true, Look(1, 1, -1, -1, 1, -1, -1), "tops=1 hair=1"},
        {"hat and mask: only the mask, no hair", true, Look(-1, 0, 0, 0, 1, 0, 1), "tops=0 bottoms=0 shoes=0 mask=1"},
        {"a hat value below -1 is outside the model: no hat, so the hair shows", true, Look(1, -1, -1, -1, 1, -2, -1),
         "outfit=1 hair=1"},
    };
    // Only the last case triggers this, with Hat -2. The other looks use -1 for an absent part,
    // which is a valid value.
    ExpectLog(LogType::Warning,
              "CharacterCustomization: the look holds values outside what the model has (Hat -2 of 3); the default ones are used.");
    for (const Case& c : cases) {
        CharacterCustomization* model = MakeModel(c.male);
        model->ApplyCustomData(c.look);
        EXPECT_EQ(Shown(model), c.shown) << c.what;
        EXPECT_EQ(model->CustomData, c.look) << c.what;  // the record itself, not a copy
        // Removes the model before the next case builds its own.
        Object::DestroyImmediate(model->gameObject());
    }
}

TEST_F(CharacterCustomizationTest, MaleHairZeroShowsThePoliceHatAndIsTinted) {
    CharacterCustomization* model = MakeModel(true);
    model->ApplyDefaultData();
    EXPECT_TRUE(model->PoliceHat->activeSelf());
    EXPECT_EQ(hairMat.color(), GameStoresData::Instance()->HairColors[0]);
    // Written straight into the record, which bypasses the range check that ApplyCustomData makes,
    // so the hair setter itself has to cope with an index outside the palette.
    model->CustomData->HairColor = 99;  // outside the palette: the tint stays
    model->set_SelectedHair(1);
    EXPECT_EQ(hairMat.color(), GameStoresData::Instance()->HairColors[0]);
}

TEST_F(CharacterCustomizationTest, FaceTextureCellsOfTheHeadAtlas) {
    CharacterCustomization* model = MakeModel(true);
    ASSERT_NE(model->headMaterialForTests(), nullptr);
    struct Case {
        // Cells count along x first, then y, in a two by two grid with steps of 0.5. Cell 2 is
        // thus column 0, row 1, giving the offset (0, 0.5).
        int cell;
        Vector2 offset;
    } cases[] = {{0, {0, 0}}, {1, {0.5f, 0}}, {2, {0, 0.5f}}, {3, {0.5f, 0.5f}}};
    for (const Case& c : cases) {
        model->set_SelectedFaceTexture(c.cell);
        EXPECT_EQ(model->headMaterialForTests()->mainTextureOffset(), c.offset) << c.cell;
    }
    EXPECT_EQ(headMat.mainTextureOffset(), Vector2(0, 0));  // the renderer's own copy changes
}

TEST_F(CharacterCustomizationTest, MissingOrMalformedLooksShowTheDefault) {
    ExpectLog(engine::LogType::Error, "CharacterCustomization::ApplyCustomData() : Custom data can not be null!, applying default data..");
    ExpectLog(engine::LogType::Warning, "CharacterCustomization: a received look could not be read (invalid JSON at byte 2); showing the default look.");
    ExpectLog(engine::LogType::Warning, "CharacterCustomization: a received look could not be read (expected an object, got an array); showing the default look.");
    ExpectLog(engine::LogType::Warning, "CharacterCustomization: a received look could not be read (Outfit: expected a whole number, got a string); showing the default look.");
    CharacterCustomization* model = MakeModel(true);
    // A null record is logged as an error, whereas the unreadable texts below give only warnings;
    // all of them end in the default look.
    model->ApplyCustomData(nullptr);
    EXPECT_TRUE(log.Contains("CharacterCustomization::ApplyCustomData() : Custom data can not be null!, applying default data.."));
    EXPECT_EQ(Shown(model), "outfit=2 hair=0");

    // One text for each kind of failure: not JSON at all, valid JSON that is not an object, and an
    // object whose field has the wrong type.
    const char* received[] = {"not json", "[1, 2]", "{\"Outfit\": \"two\"}"};
    for (const char* text : received) {
        // Puts on a look that differs from the default first, so the default seen afterwards must
        // come from the failed read and not from the previous round.
        model->ApplyCustomData(Look(1, -1, -1, -1, 1, -1, -1));
        // Cleared after the valid look so that the single warning counted below belongs to the
        // JSON call.
        log.Clear();
        model->ApplyCustomDataJson(text);
        EXPECT_EQ(Shown(model), "outfit=2 hair=0") << text;
        EXPECT_EQ(log.Messages(LogType::Warning).size(), 1u) << text;
    }
    // A record may be partial: Hat and Mask are left out here, and the look is still accepted
    // without showing either.
    model->ApplyCustomDataJson(R"({"Outfit":-1,"Tops":1,"Bottoms":1,"Shoes":0,"Hair":1})");
    EXPECT_EQ(Shown(model), "tops=1 bottoms=1 shoes=0 hair=1");
}

TEST_F(CharacterCustomizationTest, LookValuesOutsideTheModelAreLoggedOnceAndTheDefaultsUsed) {
    CharacterCustomization* model = MakeModel(true);
    const int colours = static_cast<int>(GameStoresData::Instance()->HairColors.size());
    // Mixes values that are too high with negative ones other than -1. Mask 3 is the nearest
    // invalid index for three pieces, since the valid ones are 0 to 2.
    auto look = Look(-1, 99, 1, -7, 1, -1, 3);
    look->FaceTexture = -3;
    // The palette size is one past the last valid index. Reading it from the store data keeps the
    // test and its expected message right when colours are added.
    look->HairColor = colours;
    // All bad fields are gathered into one warning, each with its value and the number of choices,
    // so the order of the fields here matters for the exact comparison.
    const std::string warning = "CharacterCustomization: the look holds values outside what the model has (Tops 99 of 3, "
                                "Shoes -7 of 3, Mask 3 of 3, FaceTexture -3 of 4, HairColor " +
                                std::to_string(colours) + " of " + std::to_string(colours) + "); the default ones are used.";
    ExpectLog(LogType::Warning, warning);
    model->ApplyCustomData(look);
    EXPECT_EQ(log.Messages(LogType::Warning), std::vector<std::string>{warning});
    const CharacterCustomData defaults;
    // The caller's record is corrected in place, so look now holds the defaults where its values
    // were out of range.
    EXPECT_EQ(look->Tops, defaults.Tops);
    EXPECT_EQ(look->Shoes, defaults.Shoes);
    EXPECT_EQ(look->Mask, defaults.Mask);
    EXPECT_EQ(look->FaceTexture, defaults.FaceTexture);
    EXPECT_EQ(look->HairColor, defaults.HairColor);
    EXPECT_EQ(look->Bottoms, 1) << "values inside the model stay";
    EXPECT_EQ(Shown(model), "tops=0 bottoms=1 hair=1");

    log.Clear();
    // Stays silent because the first call already replaced the bad values in this same record.
    model->ApplyCustomData(look);  // applied again: nothing more to report
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CharacterCustomizationTest, PartSetNavigationAndItemIds) {
    CharacterCustomization* model = MakeModel(true);
    SelectableParts* tops = model->Tops;
    EXPECT_EQ(tops->TryGetSelectedItemId(), "item_0");  // index 0 before anything is shown
    tops->set_SelectedPartIndex(1);
    EXPECT_EQ(tops->PreviousPart(), 2);  // from 1 to the last piece, not to 0
    // Returns 0 because PreviousPart has stored its new selection: the step starts from 2, the
    // last piece, and wraps round. From the earlier index 1 it would not need to wrap.
    EXPECT_EQ(tops->NextPart(), 0);
    tops->set_SelectedPartIndex(-1);
    // With nothing selected the id is the text "NULL", not an empty string, while the part itself
    // is a null pointer. Callers that compare ids have to test for that text.
    EXPECT_EQ(tops->TryGetSelectedItemId(), "NULL");
    EXPECT_EQ(tops->GetSelectedPart(), nullptr);
}
