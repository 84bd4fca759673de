#pragma once
// CrimeManager: turns the player's offences into crime points, the points into a wanted level
// of 0 to 5, and the level into a police chase: it sends pooled police cars after the player,
// drives the stars and the police meter, and ends the chase when the player has kept every
// police car far enough away for the level's cool-down time, or when the game resets it.
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "city/Crime.h"
#include "city/CrimeStarsUI.h"
#include "city/PlayerCriminalHistory.h"
#include "city/PoliceMeter.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

namespace Tolvek::PoliceSystem {

class CrimeManager : public engine::MonoBehaviour {
public:
    CrimeManager();

    engine::Ref<PoliceSystem::PlayerCriminalHistory> PlayerCriminalHistory;
    int TrafficLayer = 1;  // layer mask of the colliders that count as witnesses
    std::array<WantedLevel, 5> WantedLevels{};  // level n uses slot n - 1
    std::vector<Crime> CrimeTypes;
    engine::Ref<CrimeStarsUI> StarsUI;
    float CurrentCoolTime = 0.0f;
    WantedLevel CurrentWantedLevel{};
    bool isActive = false;
    float distanceToCoolDown = 0.0f;
    std::vector<float> distances;
    engine::Ref<PoliceMeter> PoliceMeterScript;
    float distanceToPlayer = 0.0f;

    // The scene's manager (searched again while the cache is empty); never created here.
    static CrimeManager* Instance();

    void CommittedACrime(const std::string& crimeId);
    void ResetAll();
    // (level, cool-down seconds) of a number of points: the last slot whose threshold is reached.
    std::pair<int, float> GetWantedLevel(int crimePoints) const;
    float FindTheMinDistance();
    void TestCrime();
    // Takes the offences and wanted levels of the "Police-Tables" asset (the gameplay scene's
    // values; the scene calls it when it builds the manager).
    void ApplyTables();

    void Start() override;
    void Update() override;

private:
    engine::Coroutine FindPlayerRecord();
    int CountWitnesses() const;
    void SendCars() const;
    // Warns once per crime id about an offence that has no points to give.
    void WarnUnfilled(const std::string& crimeId, const char* why);

    std::set<std::string> warned_;
    static inline engine::Ref<CrimeManager> instance_;
};

}  // namespace Tolvek::PoliceSystem
