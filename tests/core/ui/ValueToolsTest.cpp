#include <cmath>
#include <limits>

#include "core/ui/AbbrevationUtility.h"
#include "core/ui/MinMax.h"
#include "platform/testing/EngineTest.h"

namespace {

class ValueToolsTest : public engine::testing::EngineTest {};

}  // namespace

TEST_F(ValueToolsTest, AbbreviateNumberTable) {
    struct Case {
        float number;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {300.0f, "300"},
        {1234.5f, "1234.5"},
        {999999.0f, "999999"},  // just below the threshold: its own digits
        {1000000.0f, "1M"},
        {2500000.0f, "2M"},  // floored, not rounded
        {999999999.0f, "1B"},  // the float nearest to it is one billion
        {1500000000.0f, "1B"},
        {-3000000.0f, "-3M"},
        {-2500000.0f, "-3M"},  // floor goes down for negatives
        {-750.0f, "-750"},
        {1234567.0f, "1M"},
        {123456.7f, "123456.7"},
    };
    for (const Case& c : cases) EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(c.number), c.text) << c.number;
}

TEST_F(ValueToolsTest, ClampValueTable) {
    struct Case {
        float min, max, value, result;
    };
    const Case cases[] = {
        {0, 10, 5, 5},   {0, 10, -1, 0},   {0, 10, 11, 10}, {0, 10, 0, 0}, {0, 10, 10, 10},
        {10, 0, 20, 0},  // Min above Max: a value above both yields Max
        {10, 0, 5, 0},   {10, 0, -5, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZQ::MinMax(c.min, c.max).ClampValue(c.value), c.result) << c.min << ".." << c.max << " " << c.value;
    EXPECT_TRUE(std::isnan(ZQ::MinMax(0, 1).ClampValue(std::numeric_limits<float>::quiet_NaN())));
}
