/*
 * Compares a text byte for byte with a stored file, or rewrites that file when the environment
 * asks for it; binary mode keeps line endings out of the conversion.
 */
#include "platform/testing/Golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine::testing {

void ExpectGolden(const std::filesystem::path& file, const std::string& actual) {
    // Only the exact value 1 switches to writing, and then nothing is compared.
    if (const char* update = std::getenv("UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(file, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    // A failed assertion returns from this function only; the calling test carries on.
    ASSERT_TRUE(in) << "no golden file " << file << " (run with UPDATE_GOLDEN=1 to write it)";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(expected.str(), actual) << "the text differs from the golden file " << file
                                      << "; if the change is meant, run with UPDATE_GOLDEN=1 and review the diff";
}

}  // namespace engine::testing
