#pragma once
// The running application: quitting, outside links, the data directory.
#include <string>
#include <vector>

namespace engine {

class Application {
public:
    static bool isPlaying();
    // Raises OnApplicationQuit on every behaviour at the end of the frame (at once outside a
    // frame); the run loop then stops.
    static void Quit();
    static bool IsQuitting();
    // Recorded; handed to the desktop's opener only where one exists (never under tests).
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();
    // The XDG data directory of the game ($XDG_DATA_HOME/zq-game), unless overridden.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static std::string dataPath();  // the data assets directory

    static void ProcessQuit();  // engine loop: runs a requested quit
    static void ResetForTests();
};

}  // namespace engine
