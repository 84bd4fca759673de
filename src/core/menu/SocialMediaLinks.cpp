/*
 * The three handlers share one helper, which opens the link held in the component's field and then
 * logs a fixed event name.
 */
#include "core/menu/SocialMediaLinks.h"

#include "platform/core/Application.h"
#include "platform/sdk/Analytics.h"

namespace {
void Open(const std::string& link, const char* event) {
    engine::Application::OpenURL(link);
    engine::Analytics::LogEvent(event);
}
}  // namespace

void SocialMediaLinks::BtnFaceBook_OnClick() { Open(facebookLink, "btn_facebook"); }
void SocialMediaLinks::BtnInstagram_OnClick() { Open(instagramLink, "btn_instagram"); }
void SocialMediaLinks::BtnYoutube_OnClick() { Open(youtubeLink, "btn_youtube"); }
