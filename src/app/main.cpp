#include "platform/core/Debug.h"

int main() {
    engine::Debug::Log("game: no scenes yet");
    return 0;
}
