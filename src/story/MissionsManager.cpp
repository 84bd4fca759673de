/*
 * Keeps at most one cutscene object alive, made from the templates of the missions.
 * InstantiateCutscene checks the indices, removes the old object, creates the new one, records the
 * indices and then has SceneRefs hide free play.
 */
#include "story/MissionsManager.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/ObjectTemplates.h"
#include "story/SceneRefs.h"

void MissionsManager::Awake() { RegisterInstance(); }

void MissionsManager::InstantiateCutscene(int missionIndex, int cutsceneIndex) {
    // Negative values are ruled out before the casts to size_t, which would turn them into huge
    // indices. The whole check runs before anything is removed, so a bad request leaves the live
    // cutscene playing.
    const bool known = missionIndex >= 0 && static_cast<size_t>(missionIndex) < Missons.size() && cutsceneIndex >= 0 &&
                       static_cast<size_t>(cutsceneIndex) <
                           Missons[static_cast<size_t>(missionIndex)].CinematicSequences.Sequences.size();
    if (!known) {
        engine::Debug::LogWarning("[MissionsManager]::InstantiateCutscene(): No cutscene " +
                                  std::to_string(cutsceneIndex) + " in mission " + std::to_string(missionIndex));
        return;
    }
    RemoveCutsceneObject();
    const auto& sequences = Missons[static_cast<size_t>(missionIndex)].CinematicSequences.Sequences;
    engine::GameObject* cutscene = sequences[static_cast<size_t>(cutsceneIndex)].get();
    // The copy takes the template's own position and rotation. An empty template slot creates no
    // object, yet the indices are still recorded.
    currentCinematicObject = cutscene ? engine::Object::Instantiate(cutscene, cutscene->transform()->position(),
                                                                    cutscene->transform()->rotation())
                                      : nullptr;
    CurrentMission = missionIndex;
    CurrentCutscene = cutsceneIndex;
    if (SceneRefs* refs = SceneRefs::Instance()) refs->DisableAll();
}

void MissionsManager::RemoveCutsceneObject() {
    if (currentCinematicObject) engine::Object::Destroy(currentCinematicObject.get());
    // Clearing the reference makes a second call harmless.
    currentCinematicObject = nullptr;
}
