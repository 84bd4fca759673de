/*
 * Wires the panel's buttons at start and carries out what they ask. The two money buttons share
 * one path: the typed text is parsed as a whole number, added to the profile's stats and saved at
 * once. Summoning takes the dropdown's index into Cars, works out a ray and a spot from the
 * player's car or body, and creates a copy only if the ray hits nothing.
 */
#include "core/devtools/TestingPanel.h"

#include <charconv>
#include <optional>
#include <string>

#include "core/contracts/ILocalCharacter.h"
#include "core/contracts/LocalPlayerCarState.h"
#include "core/profile/PlayerDataManager.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace {
constexpr float kClearAhead = 10.0f;
constexpr float kCarAhead = 5.0f;
const engine::Vector3 kFootOffset{0.0f, 0.0f, 4.0f};  // world axes
const engine::Vector3 kEyeRaise{0.0f, 1.0f, 0.0f};

// The whole number typed, or nothing.
std::optional<int> WholeNumber(const engine::InputField* input) {
    // The entire text must be a number that fits an int: "250" gives 250 and "-50" gives -50,
    // while "", "12a", " 5" and "+5" give nothing.
    if (!input) return std::nullopt;
    const std::string& text = input->text();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

void TestingPanel::Start() {
    if (OpenButton) OpenButton->onClick.AddListener([this] { Open(true); });
    if (BackButton) BackButton->onClick.AddListener([this] { Open(false); });
    if (CashIncrementButton) CashIncrementButton->onClick.AddListener(engine::Bind(this, &TestingPanel::AddCash));
    if (CoinsIncrementButton) CoinsIncrementButton->onClick.AddListener(engine::Bind(this, &TestingPanel::AddCoins));
    if (CarSummonButton) CarSummonButton->onClick.AddListener([this] { SummonCar(); });
    if (!CarDropdown) return;
    CarDropdown->ClearOptions();
    std::vector<std::string> names;
    // An empty template still gets a blank entry, so that an option's index stays its index in
    // Cars.
    for (const auto& car : Cars) names.push_back(car ? car->name() : std::string());
    CarDropdown->AddOptions(names);
}

void TestingPanel::Open(bool open) {
    if (GRS) GRS->set_enabled(open);
    if (PanelContainer) PanelContainer->SetActive(open);
}

void TestingPanel::AddCash() {
    const std::optional<int> amount = WholeNumber(CashIncrementInput);
    if (!amount || !PlayerDataManager::Data) return;
    PlayerDataManager::Data->Stats.Cash += *amount;
    PlayerDataManager::SaveData();
}

void TestingPanel::AddCoins() {
    const std::optional<int> amount = WholeNumber(CoinsIncrementInput);
    if (!amount || !PlayerDataManager::Data) return;
    PlayerDataManager::Data->Stats.Gold += *amount;
    PlayerDataManager::SaveData();
}

engine::GameObject* TestingPanel::SummonCar() {
    // Without a dropdown the first template is used.
    const int index = CarDropdown ? CarDropdown->value() : 0;
    if (index < 0 || index >= static_cast<int>(Cars.size()) || !Cars[static_cast<size_t>(index)]) return nullptr;
    engine::GameObject* chosen = Cars[static_cast<size_t>(index)];
    const ILocalCharacter* local = ILocalCharacter::Local();
    const auto* character = dynamic_cast<const engine::Component*>(local);
    // The cast of a null local character is null too, so this return also guards the use of local
    // below.
    if (!character) return nullptr;
    engine::Vector3 from, ahead, at;
    if (local->SeatedInCar()) {
        const engine::Transform* car = LocalPlayerCarState::Car;
        if (!car) return nullptr;
        from = car->position();
        ahead = car->forward();
        at = from + ahead * kCarAhead;
    } else {
        const engine::Transform* body = character->transform();
        from = body->position() + kEyeRaise;
        ahead = body->forward();
        at = body->position() + kFootOffset;
    }
    // Seated, the copy is placed 5 ahead of the car, inside the 10 tested here.
    if (engine::Physics::Raycast(from, ahead, kClearAhead)) return nullptr;
    // The copy keeps its template's rotation, not the player's heading.
    return engine::Object::Instantiate(chosen, at, chosen->transform()->rotation());
}
