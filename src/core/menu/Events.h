/*
 * Declares a dialog that can be opened with a given text or a fixed one, both written by one
 * static helper.
 */
#pragma once
// The dialog sample of the menu.
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class Events : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> Dialog1;

    void OpenDialog1(const std::string& s);
    void CloseDialog1();
    void ChangeToCustomText();

private:
    static void SetDialogText(const std::string& text);
};
