#pragma once
// The social-network buttons of the menu: each opens its link and logs its event.
#include <string>

#include "platform/core/MonoBehaviour.h"

class SocialMediaLinks : public engine::MonoBehaviour {
public:
    std::string facebookLink;
    std::string instagramLink;
    std::string youtubeLink;

    void BtnFaceBook_OnClick();
    void BtnInstagram_OnClick();
    void BtnYoutube_OnClick();
};
