#pragma once
// BlackFadeHelper: the black overlay's fades for buttons and events wired in the editor
// (no callback, in-out sine).
#include "platform/core/MonoBehaviour.h"

class BlackFadeHelper : public engine::MonoBehaviour {
public:
    void FadeIn(float duration);
    void FadeOut(float duration);
    void ShowImmediate();
    void HideImmediate();
};
