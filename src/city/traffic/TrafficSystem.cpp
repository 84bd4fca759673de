/*
 * Prepares the traffic when the scene starts and can fill the lanes with cars. In an online room
 * Awake removes the cars and this object; otherwise it settles which road marks show. LoadCars is
 * separate and has to be called: it places the cars and gives each its lane, which TrafficCar
 * reads when it starts.
 */
#include "city/traffic/TrafficSystem.h"

#include <string>

#include "city/traffic/TrafficCar.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/net/NetworkClient.h"

using namespace engine;

namespace {
void ShowChild(std::string_view holder, std::string_view child, bool shown) {
    // The true includes inactive objects, so holders that are switched off are found too.
    for (Transform* t : Object::FindObjectsOfType<Transform>(true))
        if (t->gameObject()->name() == holder)
            if (Transform* c = t->Find(child)) c->gameObject()->SetActive(shown);
}
}  // namespace

void TrafficSystem::Awake() {
    if (NetworkClient::InRoom() && !NetworkClient::OfflineMode()) {
        if (CarsContainer) GameObject::Destroy(CarsContainer.get());
        GameObject::Destroy(gameObject());
        return;
    }
    if (GameObject::Find("RoadMark") && GameObject::Find("RoadMarkRev")) InverseCarDirection(true);
}

void TrafficSystem::InverseCarDirection(bool actualSide) {
    ShowChild("Road-Mark", "RoadMark", actualSide);
    ShowChild("Road-Mark-Rev", "RoadMarkRev", !actualSide);
}

int TrafficSystem::LoadCars() {
    if (GameObject* old = GameObject::Find("CarContainer")) GameObject::DestroyImmediate(old);
    CarsContainer = GameObject::Create("CarContainer");
    int count = 0;
    std::vector<GameObject*> templates;
    // Empty slots are dropped first, so each pick is a real template; with none left the count is
    // 0, though the old container is already gone.
    for (const auto& t : IaCars)
        if (t) templates.push_back(t.get());
    if (!templates.empty())
        for (Transform* node : Object::FindObjectsOfType<Transform>(true)) {
            if (node->gameObject()->name() != "TF-01" || !node->parent()) continue;
            GameObject* pick = templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))];
            GameObject* car = Object::Instantiate(pick, node->position(), node->rotation(), CarsContainer->transform());
            // Has to be set before the car's Start, which calls Init only when there is a path.
            if (auto* traffic = car->GetComponent<TrafficCar>()) traffic->path = node->parent()->gameObject();
            ++count;
        }
    Debug::Log(std::to_string(count) + " vehicles were instantiated", this);
    return count;
}
