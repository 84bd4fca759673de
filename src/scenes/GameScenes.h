#pragma once
// The game's scenes in build order, built from the layouts under assets/Layouts (the editor's
// role): 0 "Intro" (the intro movie), 1 "Start-Up", 2 "Main-Menu", 3 "Gameplay".
namespace ZQ::Scenes {

void RegisterGameScenes();

}  // namespace ZQ::Scenes
