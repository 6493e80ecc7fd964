/*
 * Builds two message dialogs that differ only in object name, title key and message key. Both go
 * through one shared Build, which fills a ConfirmDialogScript, so a change to the layout affects
 * both. Register ties each public builder to its template name.
 */
#include "game/content/shell/ConfirmDialogTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/shell/ShellLook.h"
#include "game/content/windows/DialogParts.h"
#include "game/content/windows/WindowLook.h"
#include "game/shell/dialogs/ConfirmDialogScript.h"

namespace game {

namespace {

// Title and message are passed as text keys and looked up through Tr while the dialog is being
// built.
engine::GameObject* Build(const char* name, const char* titleKey, const char* messageKey,
                          engine::Transform* parent) {
    engine::GameObject* root = WindowLook::Root(name, parent);
    auto* dialog = DialogParts::MakeDialog<ConfirmDialogScript>(root);
    engine::Transform* panel = WindowLook::Panel(DialogParts::Holder(root), {600.f, 520.f})->transform();
    dialog->Title = WindowLook::Label("Title", panel, DialogParts::Tr(titleKey), WindowLook::kTitle,
                                      ShellLook::TextDark, {0.f, 170.f}, {460.f, 80.f});
    dialog->Message = WindowLook::Label("Message", panel, DialogParts::Tr(messageKey), WindowLook::kBody,
                                        ShellLook::TextSecondary, {0.f, 20.f}, {520.f, 170.f}, false);
    engine::Button* ok =
        WindowLook::Primary("OkButton", panel, DialogParts::Tr("strOK"), {0.f, -160.f}, {300.f, 100.f});
    // The caption is a child of the button, found by name; if there is no such child, OkButtonText
    // is not assigned.
    if (engine::Transform* label = ok->transform()->Find("Text")) {
        dialog->OkButtonText = label->gameObject()->GetComponent<engine::Text>();
    }
    // OK and the close button are bound through the same helper and differ only in the flag, true
    // for OK and false for close.
    DialogParts::BindBase(ok, dialog, true);
    // On the 600 by 520 panel this puts the button's centre 30 units in from the right and top
    // edges.
    DialogParts::BindBase(WindowLook::Close(panel, {270.f, 230.f}), dialog, false);
    return root;
}

}  // namespace

engine::GameObject* ConfirmDialogTemplate::BuildSupportSent(engine::Transform* parent) {
    return Build("SupportSentDialog", "strSupportSentTitle", "strSupportSentBody", parent);
}

engine::GameObject* ConfirmDialogTemplate::BuildChangeNameSuccess(engine::Transform* parent) {
    return Build("ChangeNameSuccessDialog", "strChangeNameSuccessTitle", "strChangeNameSuccessBody", parent);
}

// Has to run before either dialog is asked for by its template name.
void ConfirmDialogTemplate::Register(engine::Engine& engine) {
    engine.RegisterTemplate(kSupportSent, &ConfirmDialogTemplate::BuildSupportSent);
    engine.RegisterTemplate(kChangeNameSuccess, &ConfirmDialogTemplate::BuildChangeNameSuccess);
}

}  // namespace game
