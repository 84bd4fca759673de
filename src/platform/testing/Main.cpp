// The main of every test executable.
#include "platform/testing/ChildProcess.h"

int main(int argc, char** argv) { return engine::testing::RunChildOrTests(argc, argv); }
