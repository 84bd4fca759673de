// A busy screen: the per-frame cost of laying out and placing a canvas of 20 lists of 10 rows
// (each a button with a label), and of routing one tap onto one of the buttons.
#include <benchmark/benchmark.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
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

// The button of the given row of the given list.
Button* BuildScreen(int pickList = 0, int pickRow = 0) {
    Button* picked = nullptr;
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
            Button* button = item->gameObject()->AddComponent<Button>();
            if (list == pickList && row == pickRow) picked = button;
            Rect("Label", item, {80, 40}, {0, 0})->gameObject()->AddComponent<Text>()->set_text("Item");
        }
    }
    return picked;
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
    Button* button = BuildScreen(7, 4);
    Engine::Step(1.0f / 60.0f);
    int64_t clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    const Vector2 point = RectTransformUtility::ScreenCenter(button->rectTransform());
    for (auto _ : state) EventSystem::Click(point);
    // Every tap must have pressed and clicked the button, or the figure is of something else.
    if (clicks != state.iterations()) state.SkipWithError("the tap did not click the button");
    Engine::Shutdown();
}
BENCHMARK(BM_UITap)->Unit(benchmark::kMicrosecond);

}  // namespace
