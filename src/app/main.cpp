// The game executable: see README.md for the options.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/runner/GameRunner.h"
#include "city/NpcHealth.h"
#include "city/PlayerPedsSpawner.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScreenDump.h"
#include "platform/ui/Selectable.h"
#include "platform/video/Handheld.h"
#include "player/character/CharacterController.h"
#include "player/enterexit/EnterExitCar.h"
#include "scenes/GameScenes.h"
#include "scenes/WeaponTemplates.h"
#include "scenes/WorldDump.h"

namespace {
// None of the hooks captures anything. They look up their objects afresh at each call, so a scene
// change between two calls leaves no old pointer behind in them.
app::GameHooks Hooks() {
    app::GameHooks hooks;
    hooks.dump = [] {
        std::string out;
        if (!engine::Handheld::PlayingMovie().empty()) out += "movie \"" + engine::Handheld::PlayingMovie() + "\" playing\n";
        return out + engine::ScreenDump::Write() + ZQ::Scenes::WorldDump();
    };
    hooks.click = [](const std::string& path) {
        // Click is reached only when the path names an object; otherwise the answer is false.
        engine::GameObject* target = engine::GameObject::Find(path);
        return target && engine::EventSystem::Click(target);
    };
    hooks.type = [](const std::string& text) { return engine::EventSystem::TypeText(text); };
    // Shown, and a control only once a press would reach it (no fade over it).
    hooks.shown = [](const std::string& path) {
        // Find may yield null, and IsShown is asked first. It has to answer false for null,
        // because the next operand dereferences the target.
        engine::GameObject* target = engine::GameObject::Find(path);
        return engine::ScreenDump::IsShown(target) &&
               (!target->GetComponent<engine::Selectable>() || engine::EventSystem::Reaches(target));
    };
    // Gives the object that stands for the player: an empty PlayerObject without a character, the
    // car with the flag true when the character sits in one, else the character itself with false.
    // If the character is in a car but no car reports its driver in, the character is returned.
    hooks.player = [] {
        auto* character = ZQ::CharacterController::CharacterController::LocalPlayerCharacter.get();
        if (!character) return app::PlayerObject{};
        if (character->IsInCar)
            for (auto* car : engine::Object::FindObjectsOfType<EnterExitCar>())
                if (car->IsDriverIn) return app::PlayerObject{car->gameObject(), true};
        return app::PlayerObject{character->gameObject(), false};
    };
    // Without a pool the list is empty. A pedestrian that has no npcHealth counts as alive, and
    // only one marked Dead is left out.
    hooks.pedestrians = [] {
        std::vector<engine::GameObject*> alive;
        if (PlayerPedsSpawner::PedsPool)
            for (NPCPedBase* ped : PlayerPedsSpawner::PedsPool->GetAllActive())
                if (!ped->npcHealth || !ped->npcHealth->Dead) alive.push_back(ped->gameObject());
        return alive;
    };
    hooks.prepareStore = [](const app::GameOptions& options) {
        // Without either option the stored profile is neither read nor written.
        if (!options.finishStory && !options.ownWeapons) return;
        // Loading first keeps the rest of the profile when the one flag changes and is saved. The
        // weapons are added only after that save.
        PlayerDataManager::LoadData();
        if (options.finishStory) PlayerDataManager::Data->Progress.FinishedFirstCinematics = true;
        PlayerDataManager::SaveData();
        if (options.ownWeapons) ZQ::Scenes::OwnEveryWeapon();
    };
    return hooks;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::GameOptions options;
    std::string error;
    if (!app::GameOptions::Parse(args, options, error)) {
        std::cerr << "game: " << error << "\n" << app::GameOptions::Usage();
        return 2;
    }
    // Reached only when every argument parsed, so --help beside an unknown option ends in the
    // error and exit code 2. Asked-for help goes to standard output with code 0, the error text to
    // standard error.
    if (options.help) {
        std::cout << app::GameOptions::Usage();
        return 0;
    }
    // The handlers are in place before the runner exists, so a signal during start-up is also
    // turned into a request to quit. RequestQuit is callable without an instance for that reason.
    std::signal(SIGINT, [](int) { app::GameRunner::RequestQuit(); });
    std::signal(SIGTERM, [](int) { app::GameRunner::RequestQuit(); });
    // RegisterGameScenes is passed as a function and not called here, which leaves the moment of
    // registration to the runner.
    app::GameRunner runner(options, ZQ::Scenes::RegisterGameScenes, Hooks(), std::cout);
    return runner.Run();
}
