#pragma once
// Golden files: a text the code writes (a saved format) kept in a file beside its test, so that
// any change to it shows as a diff. ExpectGolden fails on a difference; run the test with
// UPDATE_GOLDEN=1 to write the new text into the file instead (and review the diff).
#include <filesystem>
#include <string>

namespace engine::testing {

void ExpectGolden(const std::filesystem::path& file, const std::string& actual);

}  // namespace engine::testing
