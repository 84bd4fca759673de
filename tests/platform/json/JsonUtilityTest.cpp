// GCC 12 at -O3 warns falsely (-Wmaybe-uninitialized) on the default strings of the sample
// records below wherever a copy or move of one is inlined (a temporary, the reader's local), and
// the report moves with each rewrite; only this file is excused, before the readers are included.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <bit>
#include <cstring>
#include <random>

#include "platform/json/JsonUtility.h"
#include "platform/testing/EngineTest.h"

namespace sample {

// The gap between 1 and 5 shows whether JSON carries the enum's number or its position.
enum class Kind { First = 0, Second = 1, Fifth = 5 };

struct Part {
    // The defaults differ from the empty string and zero, so a field that kept its constructed
    // value can be told from one that was cleared.
    std::string Name = "part";
    int Count = 2;
};
// The order of the names here matches the declaration, and the expected texts below depend on it.
ENGINE_JSON_RECORD(Part, Name, Count)

struct Record {
    std::string Title = "title";
    bool Flag = true;
    int Number = -1;
    // Has no exact binary form, so it reveals a writer that prints the float's digits as a double.
    float Ratio = 0.195f;
    Kind Type = Kind::Second;
    Part Single;
    // Starts with two elements, so the tests can tell a replaced array from one that was merged or
    // appended to.
    std::vector<Part> Parts{Part{}, Part{"second", 3}};
    std::vector<std::string> Tags{"a"};
};
ENGINE_JSON_RECORD(Record, Title, Flag, Number, Ratio, Type, Single, Parts, Tags)

struct Holder {
    // Null by default, while the list below may hold the same record as this field; both matter to
    // the tests of sharing.
    std::shared_ptr<Part> Shared;
    std::vector<std::shared_ptr<Part>> SharedList;
};
ENGINE_JSON_RECORD(Holder, Shared, SharedList)

}  // namespace sample

namespace engine {
namespace {

using sample::Holder;
using sample::Kind;
using sample::Part;
using sample::Record;

class JsonUtilityTest : public testing::EngineTest {};

TEST_F(JsonUtilityTest, WritesEveryFieldInDeclarationOrder) {
    Record record;
    // The non-ASCII bytes must come out unchanged as UTF-8, whereas the quotes are escaped.
    record.Title = "\xd8\xb9\xd9\x84\xd9\x8a \"quoted\"";
    // A whole float is still written with a decimal, 1.0, while the int Number has none.
    record.Ratio = 1.0f;
    record.Type = Kind::Fifth;
    EXPECT_EQ(JsonUtility::ToJson(record),
              "{\"Title\":\"\xd8\xb9\xd9\x84\xd9\x8a \\\"quoted\\\"\",\"Flag\":true,\"Number\":-1,\"Ratio\":1.0,"
              "\"Type\":5,\"Single\":{\"Name\":\"part\",\"Count\":2},"
              "\"Parts\":[{\"Name\":\"part\",\"Count\":2},{\"Name\":\"second\",\"Count\":3}],\"Tags\":[\"a\"]}");
    // The second argument asks for the indented form: four spaces a level and a space after the
    // colon.
    EXPECT_EQ(JsonUtility::ToJson(Part{}, true), "{\n    \"Name\": \"part\",\n    \"Count\": 2\n}");
    EXPECT_EQ(JsonUtility::ToJson(Record{}).find("\"Ratio\":0.195,") != std::string::npos, true)
        << "floats are written with their shortest digits";
}

TEST_F(JsonUtilityTest, ReadingSetsPresentKeysOnly) {
    struct Case {
        const char* name;
        const char* text;
        void (*expect)(const Record&);
    };
    // Every row starts from a default Record, so a key the text lacks shows the constructed value.
    // The checks are captureless lambdas, which lets them sit in the table as function pointers.
    const Case cases[] = {
        {"empty object keeps every constructed value", "{}",
         [](const Record& r) { EXPECT_EQ(JsonUtility::ToJson(r), JsonUtility::ToJson(Record{})); }},
        {"one key", R"({"Number": 42})",
         [](const Record& r) {
             // Comparing the whole written text, not just Number, also proves that no other field
             // moved.
             Record expected;
             expected.Number = 42;
             EXPECT_EQ(JsonUtility::ToJson(r), JsonUtility::ToJson(expected));
         }},
        {"unknown keys are ignored", R"({"Nope": [1, {"x": 2}], "Title": "t", "Single": {"Other": 1}})",
         [](const Record& r) {
             EXPECT_EQ(r.Title, "t");
             EXPECT_EQ(r.Single.Name, "part");
         }},
        {"an array replaces the constructed one", R"({"Parts": [{"Count": 9}], "Tags": []})",
         [](const Record& r) {
             // Must stop here on a wrong size, since the next lines index the first element.
             ASSERT_EQ(r.Parts.size(), 1u);
             EXPECT_EQ(r.Parts[0].Count, 9);
             EXPECT_EQ(r.Parts[0].Name, "part") << "a key missing in an element keeps the element's default";
             EXPECT_TRUE(r.Tags.empty());
         }},
        {"a longer array", R"({"Tags": ["x", "y", "z"]})",
         [](const Record& r) { EXPECT_EQ(r.Tags, (std::vector<std::string>{"x", "y", "z"})); }},
        {"integral floats and enum numbers", R"({"Number": 3.0, "Ratio": 2, "Type": 0})",
         [](const Record& r) {
             // A number's spelling doesn't decide its type: 3.0 has no fraction and fits an int,
             // and a bare 2 fits a float.
             EXPECT_EQ(r.Number, 3);
             EXPECT_EQ(r.Ratio, 2.0f);
             EXPECT_EQ(r.Type, Kind::First);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonResult<Record> result = JsonUtility::FromJson<Record>(c.text);
        // ASSERT, because the check below dereferences the result, which holds a record only on
        // success.
        ASSERT_TRUE(result) << result.error;
        EXPECT_TRUE(result.error.empty());
        c.expect(*result);
    }
}

TEST_F(JsonUtilityTest, BadTextIsAClearErrorAndChangesNothing) {
    struct Case {
        const char* text;
        // Only the start is compared, so the wording after it is free to change.
        const char* error;  // start of the expected error
    };
    // Bytes count from 1, and text that ends too soon is reported one past its end: the second row
    // has 10 bytes and fails at 11. Field errors name the path, with list positions from 0, as in
    // Parts[1].Name. The range rows go just beyond the types: 2147483648 is one more than the
    // largest 32-bit int, and 1e39 exceeds the largest float.
    const Case cases[] = {
        {"", "invalid JSON at byte 1"},
        {"{\"Title\": ", "invalid JSON at byte 11"},
        {"{\"Title\": \"secret\" x}", "invalid JSON at byte 20"},
        {"[1, 2]", "expected an object, got an array"},
        {R"({"Title": 5})", "Title: expected a string, got a number"},
        {R"({"Flag": 1})", "Flag: expected true or false, got a number"},
        {R"({"Number": "1"})", "Number: expected a whole number, got a string"},
        {R"({"Number": 1.5})", "Number: expected a whole number, got a number"},
        {R"({"Number": 2147483648})", "Number: number out of range"},
        {R"({"Ratio": 1e39})", "Ratio: number out of range"},
        {R"({"Ratio": null})", "Ratio: expected a number, got null"},
        {R"({"Single": {"Count": true}})", "Single.Count: expected a whole number, got a boolean"},
        {R"({"Parts": [{}, {"Name": 1}]})", "Parts[1].Name: expected a string, got a number"},
        {R"({"Tags": "a"})", "Tags: expected an array, got a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonResult<Record> result = JsonUtility::FromJson<Record>(c.text);
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.error.starts_with(c.error)) << result.error;

        Record target;
        // Neither the default nor a value in the table, so any write to the target, even a reset,
        // would show.
        target.Number = 77;
        std::string error;
        EXPECT_FALSE(JsonUtility::FromJsonOverwrite(c.text, target, &error));
        // Both ways of reading must report the same error for the same text.
        EXPECT_EQ(error, result.error);
        EXPECT_EQ(target.Number, 77);
    }
    Record target;
    target.Title = "kept";
    // Title is valid and comes before the bad Number, so this tells an all-or-nothing overwrite
    // from one that stores fields as it reads them.
    EXPECT_FALSE(JsonUtility::FromJsonOverwrite(R"({"Title": "changed", "Number": "bad"})", target));
    EXPECT_EQ(target.Title, "kept") << "fields read before the error are not kept";
}

TEST_F(JsonUtilityTest, OverwriteKeepsFieldsTheTextLacks) {
    Record target;
    target.Number = 5;
    // Emptied because a Record is constructed with two parts: had the overwrite begun from a fresh
    // record, they would be back.
    target.Parts.clear();
    std::string error;
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"Title": "new"})", target, &error)) << error;
    EXPECT_EQ(target.Title, "new");
    EXPECT_EQ(target.Number, 5);
    EXPECT_TRUE(target.Parts.empty());
}

TEST_F(JsonUtilityTest, RecordsHeldByReferenceAreReplacedNotChanged) {
    Holder holder;
    EXPECT_EQ(JsonUtility::ToJson(holder), R"({"Shared":{"Name":"part","Count":2},"SharedList":[]})")
        << "an empty reference is written as a fresh record";

    auto shared = std::make_shared<Part>(Part{"mine", 4});
    holder.Shared = shared;
    // The same record is now held three times: by the test, by the field and by the list.
    holder.SharedList = {shared};
    // Shared starts from a copy of the old record, so "mine" stays and only Count turns 9. List
    // elements start from fresh ones: the empty object gives "part", although the old first
    // element was "mine".
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"Shared": {"Count": 9}, "SharedList": [{}, {"Name": "n"}]})", holder));
    EXPECT_EQ(shared->Count, 4) << "the record someone else holds is untouched";
    EXPECT_EQ(holder.Shared->Name, "mine");
    EXPECT_EQ(holder.Shared->Count, 9);
    ASSERT_EQ(holder.SharedList.size(), 2u);
    EXPECT_EQ(holder.SharedList[0]->Name, "part");
    EXPECT_EQ(holder.SharedList[1]->Name, "n");
}

TEST_F(JsonUtilityTest, MathsValuesAreObjectsOfTheirComponents) {
    EXPECT_EQ(JsonUtility::ToJson(Vector2(0.6f, 0.5f)), R"({"x":0.6,"y":0.5})");
    EXPECT_EQ(JsonUtility::ToJson(Vector3(1.0f, 3.0f, -1.0f)), R"({"x":1.0,"y":3.0,"z":-1.0})");
    // All zeros on purpose: the components are written as they are, without being normalised or
    // replaced by the identity.
    EXPECT_EQ(JsonUtility::ToJson(Quaternion(0.0f, 0.0f, 0.0f, 0.0f)), R"({"x":0.0,"y":0.0,"z":0.0,"w":0.0})");
    EXPECT_EQ(JsonUtility::ToJson(Color(1.0f, 0.5f, 0.25f, 1.0f)), R"({"r":1.0,"g":0.5,"b":0.25,"a":1.0})");
    // Components missing from the text keep the value of a default Vector3, here zero for x.
    JsonResult<Vector3> partial = JsonUtility::FromJson<Vector3>(R"({"y": 2})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->x, 0.0f);
    EXPECT_EQ(partial->y, 2.0f);
}

TEST_F(JsonUtilityTest, FloatsReadBackAsTheSame32BitValue) {
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    Record record;
    for (int i = 0; i < 100000; ++i) {
        // Random bit patterns reach tiny, huge and negative floats alike. The cast to 32 bits is
        // needed because the generator's result type may be wider, and bit_cast demands equal
        // sizes.
        float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Infinities and NaN have no number form in JSON, so they can't make the round trip.
        if (!std::isfinite(value)) continue;
        record.Ratio = value;
        JsonResult<Record> back = JsonUtility::FromJson<Record>(JsonUtility::ToJson(record));
        ASSERT_TRUE(back) << back.error;
        // Bits are compared instead of values because == treats 0.0 and -0.0 as equal and would
        // hide a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back->Ratio), std::bit_cast<std::uint32_t>(value))
            << JsonUtility::ToJson(record);
    }
}

TEST_F(JsonUtilityTest, NlohmannConversionsUseTheSameRules) {
    Json json = Json::parse(R"({"Parts": [], "Number": 8, "Unknown": 1})");
    Record record = json.get<Record>();
    EXPECT_EQ(record.Number, 8);
    EXPECT_TRUE(record.Parts.empty());
    EXPECT_EQ(record.Title, "title");
    // Equal text means that Json keeps the order in which keys were added instead of sorting them,
    // and that Ratio keeps its short digits on this path too.
    EXPECT_EQ(Json(record).dump(), JsonUtility::ToJson(record));
    // This path has no result object to carry an error, so a bad field throws instead.
    EXPECT_THROW(Json::parse(R"({"Number": "x"})").get<Record>(), JsonError);
}

}  // namespace
}  // namespace engine
