#pragma once
// The story's missions and the one live cutscene: creating a cutscene by (mission, cutscene)
// destroys the one before it and remembers both indices, so a retry recreates the same one.
#include <vector>

#include "core/common/Instancer.h"
#include "story/Mission.h"

class MissionsManager : public ZQ::Common::Instancer<MissionsManager> {
public:
    std::vector<Mission> Missons;

    int CurrentMission = 0;
    int CurrentCutscene = 0;

    void Awake() override;

    // Replaces the live cutscene with template cutsceneIndex of mission missionIndex, then hides
    // free play (SceneRefs::DisableAll). Indices the missions do not hold are logged and ignored
    // (a story without its cutscenes yet).
    void InstantiateCutscene(int missionIndex, int cutsceneIndex);
    // Destroys the live cutscene; the indices keep naming it.
    void RemoveCutsceneObject();

private:
    engine::Ref<engine::GameObject> currentCinematicObject;
};
