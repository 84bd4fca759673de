/*
 * Wires the parts of the wanted-level system together so that a test can drive one and watch the
 * others. Build creates the objects, links them and then lets time pass for the manager; until it
 * has run, the component pointers are null and StarsShown must not be called. Raised levels are
 * gathered in events, while the spawner records what it is asked to do instead of creating cars.
 */
#pragma once
// A small gameplay scene for the police: the player with its record, the crime manager with
// five wanted levels, the stars, the meter and a stand-in police car pool whose cars stand at
// distances the test sets.
#include <string>
#include <utility>
#include <vector>

#include "city/CrimeManager.h"
#include "city/CrimeStarsUI.h"
#include "city/IPoliceCarSpawner.h"
#include "city/PlayerCriminalHistory.h"
#include "city/PoliceMeter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"

namespace police_test {

using namespace Tolvek::PoliceSystem;

// Keeps the calls it receives for the test to check. The active count and carDistances are
// independent: a dispatch raises the count but adds no distance, so a test fills carDistances
// itself. maxPooled is only reported, and a dispatch does not check it.
class FakeSpawner : public engine::MonoBehaviour, public IPoliceCarSpawner {
public:
    int maxPooled = 4;
    int active = 0;
    std::vector<float> carDistances;
    std::vector<CopCarModel> sent;
    std::vector<std::pair<bool, bool>> resets;

    int PoolSize() const override { return maxPooled; }
    int GetActiveCount() const override { return active; }
    void DispatchPoliceCar(engine::Transform*, CopCarModel model) override {
        sent.push_back(model);
        ++active;
    }
    // After three dispatches a reset takes active from 3 to 0 and empties the distances, but sent
    // keeps its three models, so a test can still read them afterwards.
    void ResetAllCars(bool forceReset, bool isEndChase) override {
        resets.emplace_back(forceReset, isEndChase);
        active = 0;
        carDistances.clear();
    }
    std::vector<float> ActiveCarDistances() const override { return carDistances; }
    // Registers this object as the spawner instance, so calls made through the interface's
    // instance end up in its records.
    void Awake() override { IPoliceCarSpawner::SetInstance(this); }
};

class PoliceTest : public engine::testing::EngineTest {
protected:
    // Thresholds 25, 50, 100, 200, 400; cool-downs 20, 30, 40, 50, 60 s; one car per offence
    // at level 1, two from level 2 on.
    void Build() {
        LoadScene("Police", [this] {
            engine::GameObject* hud = engine::GameObject::Create("HUD");
            stars = hud->AddComponent<CrimeStarsUI>();
            stars->FillImage = hud->AddComponent<engine::Image>();
            engine::GameObject* warning = engine::GameObject::Create("Warning");
            stars->UIWarningEffect = warning->AddComponent<engine::Image>();
            for (int i = 0; i < 5; ++i) {
                engine::GameObject* star = engine::GameObject::Create("Star" + std::to_string(i + 1));
                // Stars start inactive because StarsShown counts active objects. Index 0 belongs
                // to level 1, index 4 to level 5.
                star->SetActive(false);
                stars->Stars.push_back(star->transform());
            }
            engine::GameObject* meterObject = engine::GameObject::Create("Meter");
            meter = meterObject->AddComponent<PoliceMeter>();
            meter->imgPoliceMeter = engine::GameObject::Create("PoliceBar")->AddComponent<engine::Image>();
            meter->imgBusterMeter = engine::GameObject::Create("BustedBar")->AddComponent<engine::Image>();
            meter->outLineBusted = engine::GameObject::Create("Outline")->AddComponent<engine::Outline>();
            meter->imgPoliceMeter->set_fillAmount(0.0f);
            meter->imgBusterMeter->set_fillAmount(0.0f);

            spawner = engine::GameObject::Create("Police")->AddComponent<FakeSpawner>();
            player = engine::GameObject::Create("Player")->AddComponent<PlayerCriminalHistory>();
            player->OnWantedLevelUpdate += [this](int level) { events.push_back(level); };

            manager = engine::GameObject::Create("CrimeManager")->AddComponent<CrimeManager>();
            const int thresholds[] = {25, 50, 100, 200, 400};
            // Index i holds level i + 1: i = 2 gives level 3 the threshold 100, two cars and a
            // cool-down of 20 + 10 * 2 = 40 s.
            for (int i = 0; i < 5; ++i)
                manager->WantedLevels[static_cast<std::size_t>(i)] = {thresholds[i], i == 0 ? 1 : 2,
                                                                      20.0f + 10.0f * static_cast<float>(i),
                                                                      CopCarModel::ChavroletCaprice};
            manager->distanceToCoolDown = 35.0f;
            manager->PoliceMeterScript = meter;
        });
        StepSeconds(1.1f);  // the manager finds the player's record after 1 s
    }

    CrimeStarsUI* stars = nullptr;
    PoliceMeter* meter = nullptr;
    FakeSpawner* spawner = nullptr;
    PlayerCriminalHistory* player = nullptr;
    CrimeManager* manager = nullptr;
    // Holds the raised levels in order. Build does not clear it.
    std::vector<int> events;

    int StarsShown() const {
        int shown = 0;
        for (const auto& star : stars->Stars) shown += star->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }
};

}  // namespace police_test
