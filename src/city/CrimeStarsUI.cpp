/*
 * Drives the star icons and two colour effects without an update loop of its own: the blink and
 * the overlay are computed from the game clock on each call, so they move only while the caller
 * keeps calling. SetWantedLevel only adds stars; a lower level leaves the higher ones showing
 * until HideAllStars.
 */
#include "city/CrimeStarsUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"

namespace Tolvek::PoliceSystem {

void CrimeStarsUI::SetWantedLevel(int level) {
    if (level > MaxStars || level < 1) return;
    for (int i = 0; i < level && i < static_cast<int>(Stars.size()); ++i) {
        engine::Transform* star = Stars[static_cast<std::size_t>(i)].get();
        // Skipping active stars keeps repeated calls from restarting the punch: with 2 showing,
        // level 3 punches the third alone.
        if (!star || star->gameObject()->activeSelf()) continue;
        star->gameObject()->SetActive(true);
        engine::TransformTweens::PunchScale(star, {2.0f, 2.0f, 2.0f}, 1.0f, 4, 1.0f);
    }
}

void CrimeStarsUI::StartFading() { SetAlpha(-1.0f); }

void CrimeStarsUI::SetAlpha(float a) {
    if (a < 0.0f) a = engine::Mathf::PingPong(engine::Time::time, 1.0f);
    if (!FillImage) return;
    engine::Color color = FillImage->color();
    color.a = a;
    FillImage->set_color(color);
}

void CrimeStarsUI::StopFading() {
    for (const auto& star : Stars)
        if (star) engine::TweenManager::Kill(star.get());
}

void CrimeStarsUI::ShowWarningEffect() {
    if (!UIWarningEffect) return;
    UIWarningEffect->set_enabled(true);
    engine::Color color =
        engine::Color::Lerp(engine::Color::red(), engine::Color::blue(), engine::Mathf::PingPong(engine::Time::time, 1.0f));
    // Colour swings over 2 s but alpha over 1.7 s, so they drift apart: at 1.0 s the overlay is
    // pure blue at alpha 0.70.
    color.a = engine::Mathf::PingPong(engine::Time::time, 0.85f);
    UIWarningEffect->set_color(color);
}

void CrimeStarsUI::HideWarningEffect() {
    if (UIWarningEffect) UIWarningEffect->set_enabled(false);
}

void CrimeStarsUI::HideAllStars() {
    for (const auto& star : Stars)
        if (star) star->gameObject()->SetActive(false);
}

}  // namespace Tolvek::PoliceSystem
