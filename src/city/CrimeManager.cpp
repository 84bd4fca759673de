/*
 * Runs the chase from offence to escape. CommittedACrime adds points to the player's record,
 * derives the level, fills the cool-down and sends cars; Update then counts the cool-down down
 * while the nearest car is far enough away, and ResetAll clears the chase. isActive links them:
 * CommittedACrime sets it, Update counts only while it is set, and ResetAll clears it. The
 * player's record, the UI parts and the car spawner may be absent, so they are tested before use.
 */
#include "city/CrimeManager.h"

#include <algorithm>
#include <span>

#include "city/IPoliceCarSpawner.h"
#include "city/PoliceTables.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/sdk/Analytics.h"
#include "shops/achievements/AchievementsRuntime.h"

namespace Tolvek::PoliceSystem {

namespace {
constexpr int kWitnessBuffer = 5;
constexpr float kFadeBelow = 15.0f;
}  // namespace

// These offences hold until ApplyTables replaces the whole list.
CrimeManager::CrimeManager()
    : CrimeTypes{{"ShotOrKilledPolice", 50, false},
                 {"ShotOrKilledCivilian", 25, false},
                 {"AttackedCivilians", 10, false},
                 {"FireShots", 5, false}} {}

CrimeManager* CrimeManager::Instance() {
    if (!instance_) instance_ = engine::Object::FindObjectOfType<CrimeManager>();
    return instance_.get();
}

void CrimeManager::ApplyTables() {
    const PoliceTables* tables = PoliceTables::Instance();
    if (!tables) return;
    CrimeTypes = tables->CrimeTypes;
    if (tables->WantedLevels.size() != WantedLevels.size())
        engine::Debug::LogWarning("[CrimeManager]: The police tables hold " +
                                      std::to_string(tables->WantedLevels.size()) + " wanted levels, not 5.",
                                  this);
    WantedLevels = {};
    // The smaller size bounds the copy, so a table of 7 levels gives its first 5 and a shorter one
    // is not read past its end.
    std::copy_n(tables->WantedLevels.begin(), std::min(tables->WantedLevels.size(), WantedLevels.size()),
                WantedLevels.begin());
}

void CrimeManager::Start() {
    if (!StarsUI) StarsUI = engine::Object::FindObjectOfType<CrimeStarsUI>();
    StartCoroutine(FindPlayerRecord());
}

// Until the record is found, CommittedACrime drops offences, unless PlayerCriminalHistory was set
// beforehand.
engine::Coroutine CrimeManager::FindPlayerRecord() {
    co_await engine::WaitForSeconds{1.0f};
    if (auto* found = engine::Object::FindObjectOfType<Tolvek::PoliceSystem::PlayerCriminalHistory>())
        PlayerCriminalHistory = found;
}

void CrimeManager::WarnUnfilled(const std::string& crimeId, const char* why) {
    if (!warned_.insert(crimeId).second) return;
    engine::Debug::LogWarning("[CrimeManager]: The crime \"" + crimeId + "\" " + why + "; it adds no points.", this);
}

// Needs PlayerCriminalHistory, which CommittedACrime tests first. The buffer caps the count at 5,
// which is enough as the caller only asks whether it is above 0.
int CrimeManager::CountWitnesses() const {
    std::array<engine::Collider*, kWitnessBuffer> buffer{};
    return engine::Physics::OverlapSphereNonAlloc(PlayerCriminalHistory->transform()->position(),
                                                  PlayerCriminalHistory->WitnessAreaRadius, std::span(buffer),
                                                  TrafficLayer);
}

void CrimeManager::SendCars() const {
    IPoliceCarSpawner* spawner = IPoliceCarSpawner::Instance();
    if (!spawner) return;
    const int free = spawner->PoolSize() - spawner->GetActiveCount();
    // When the pool cannot supply the level's number, one car goes, or none if no car is free:
    // with MaxChaseCars 3, 3 free cars send 3 and 2 free cars send 1.
    const int count = free < CurrentWantedLevel.MaxChaseCars ? (free > 0 ? 1 : 0) : CurrentWantedLevel.MaxChaseCars;
    for (int i = 0; i < count; ++i)
        spawner->DispatchPoliceCar(PlayerCriminalHistory->transform(), CurrentWantedLevel.CopCarModel);
}

void CrimeManager::CommittedACrime(const std::string& crimeId) {
    if (!PlayerCriminalHistory) return;
    auto crime = std::find_if(CrimeTypes.begin(), CrimeTypes.end(), [&](const Crime& c) { return c.Id == crimeId; });
    if (crime == CrimeTypes.end()) {
        WarnUnfilled(crimeId, "has no record");
        return;
    }
    if (crime->CrimePoints < 0) {
        WarnUnfilled(crimeId, "has no points filled in");
    } else if (!crime->MustHaveWitnesses || CountWitnesses() > 0) {
        PlayerCriminalHistory->CrimePoints += crime->CrimePoints;
    }

    // A known offence that added no points still comes here, so at a level above 0 it refills the
    // cool-down and sends cars again.
    auto [level, coolDown] = GetWantedLevel(PlayerCriminalHistory->CrimePoints);
    // Called before the new level is stored, so the record still holds the old one when the call
    // starts.
    if (level != PlayerCriminalHistory->WantedLevel) PlayerCriminalHistory->OnWantedLevelUpdate(level);
    PlayerCriminalHistory->WantedLevel = level;
    if (StarsUI) StarsUI->SetWantedLevel(level);
    // Level 0 has no slot; going on would index WantedLevels below its start.
    if (level == 0) return;

    CurrentCoolTime = coolDown;
    CurrentWantedLevel = WantedLevels[static_cast<std::size_t>(level - 1)];
    SendCars();
    isActive = true;
    if (PoliceMeterScript) PoliceMeterScript->ShowPoliceMeter();
}

std::pair<int, float> CrimeManager::GetWantedLevel(int crimePoints) const {
    std::pair<int, float> result{0, 0.0f};
    // There is no break, so a later slot overrides an earlier one and the thresholds must rise.
    // With 10, 30, 60, 100 and 150, 35 points give level 2.
    for (std::size_t i = 0; i < WantedLevels.size(); ++i)
        if (crimePoints >= WantedLevels[i].CrimePoints) result = {static_cast<int>(i) + 1, WantedLevels[i].CoolDownTimer};
    return result;
}

float CrimeManager::FindTheMinDistance() {
    distances.clear();
    if (IPoliceCarSpawner* spawner = IPoliceCarSpawner::Instance()) distances = spawner->ActiveCarDistances();
    // 0 stands for no active car, and Update does not count down on it.
    if (distances.empty()) return 0.0f;
    return *std::min_element(distances.begin(), distances.end());
}

void CrimeManager::TestCrime() {
    if (!CrimeTypes.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(CrimeTypes.size()));
        engine::Debug::Log("TestCrime(): CrimeID = " + CrimeTypes[static_cast<std::size_t>(pick)].Id);
    }
    CommittedACrime("ShotOrKilledPolice");
}

void CrimeManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::N)) TestCrime();
    distanceToPlayer = FindTheMinDistance();
    if (!isActive) return;

    // A car closer than distanceToCoolDown pauses the countdown without refilling it.
    if (CurrentCoolTime > 0.0f && distanceToPlayer != 0.0f && distanceToPlayer >= distanceToCoolDown) {
        CurrentCoolTime -= engine::Time::deltaTime;
        // CurrentCoolTime began as this slot's CoolDownTimer, so the value falls from 1: 15 s left
        // of 30 gives 0.5.
        if (PoliceMeterScript) PoliceMeterScript->SetMeterValue(CurrentCoolTime / CurrentWantedLevel.CoolDownTimer);
        if (StarsUI) {
            if (CurrentCoolTime < kFadeBelow) StarsUI->StartFading();
            StarsUI->ShowWarningEffect();
        }
        return;
    }
    // Reached the frame after the countdown runs out, as the branch above returns; the distance no
    // longer matters by then.
    if (CurrentCoolTime <= 0.0f) {
        // Read before ResetAll sets it to 0.
        const int level = PlayerCriminalHistory ? PlayerCriminalHistory->WantedLevel : 0;
        engine::Debug::Log("police_escape :" + std::to_string(level));
        AchievementsRuntime::Increment("flee_cops", 1);
        engine::Analytics::LogEvent("police_escape", {{"wanted_level", level}});
        ResetAll();
    }
}

void CrimeManager::ResetAll() {
    isActive = false;
    if (PlayerCriminalHistory) {
        PlayerCriminalHistory->CrimePoints = 0;
        PlayerCriminalHistory->WantedLevel = 0;
    }
    CurrentCoolTime = 0.0f;
    if (StarsUI) {
        StarsUI->SetWantedLevel(0);
        StarsUI->HideWarningEffect();
        StarsUI->StopFading();
        StarsUI->HideAllStars();
    }
    if (IPoliceCarSpawner* spawner = IPoliceCarSpawner::Instance()) spawner->ResetAllCars(true, false);
    if (PoliceMeterScript) PoliceMeterScript->ResetAllPoliceMeter();
}

}  // namespace Tolvek::PoliceSystem
