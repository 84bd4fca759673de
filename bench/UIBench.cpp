// A busy screen: the per-frame cost of laying out and placing a canvas of 20 lists of 10 rows
// (each a button with a label), and of routing one tap through it.
#include <benchmark/benchmark.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

RectTransform* Rect(const char* name, Transform* parent, Vector2 size, Vector2 position) {
    GameObject* go = GameObject::Create(name);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetParent(parent, false);
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(position);
    return rect;
}

void BuildScreen() {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    for (int list = 0; list < 20; ++list) {
        RectTransform* column = Rect("List", root->transform(), {90, 600}, {-900.0f + 95.0f * list, 0});
        column->gameObject()->AddComponent<Image>();
        column->gameObject()->AddComponent<VerticalLayoutGroup>()->set_spacing(4);
        for (int row = 0; row < 10; ++row) {
            RectTransform* item = Rect("Row", column, {90, 50}, {0, 0});
            item->gameObject()->AddComponent<Image>();
            item->gameObject()->AddComponent<Button>();
            Rect("Label", item, {80, 40}, {0, 0})->gameObject()->AddComponent<Text>()->set_text("Item");
        }
    }
}

void BM_UIFrame(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    BuildScreen();
    Engine::Step(1.0f / 60.0f);
    for (auto _ : state) Engine::Step(1.0f / 60.0f);
    Engine::Shutdown();
}
BENCHMARK(BM_UIFrame)->Unit(benchmark::kMicrosecond);

void BM_UITap(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    BuildScreen();
    Engine::Step(1.0f / 60.0f);
    for (auto _ : state) EventSystem::Click(Vector2(700, 600));
    Engine::Shutdown();
}
BENCHMARK(BM_UITap)->Unit(benchmark::kMicrosecond);

}  // namespace
