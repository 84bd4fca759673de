#pragma once
// Runs a shell command for the end-to-end tests; returns what it printed on standard output
// and fails the test when it does not end with status 0.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

inline std::string RunCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << out;
    return out;
}
