/*
 * Switches the dialog on and off and writes its text, shaped for Arabic display, to a label found
 * by object name.
 */
#include "core/menu/Events.h"

#include "platform/text/ArabicShaper.h"
#include "platform/ui/Text.h"

void Events::SetDialogText(const std::string& text) {
    // Looked up afresh on each call; if the object or its label is absent, nothing is written.
    engine::GameObject* go = engine::GameObject::Find("DialogContentText");
    auto* label = go ? go->GetComponent<engine::Text>() : nullptr;
    if (label) label->set_text(engine::ArabicShaper::Fix(text, true, false));
}

void Events::OpenDialog1(const std::string& s) {
    if (Dialog1) Dialog1->SetActive(true);
    SetDialogText(s);
}

void Events::ChangeToCustomText() { SetDialogText("مرحبا بكم"); }

void Events::CloseDialog1() {
    if (Dialog1) Dialog1->SetActive(false);
}
