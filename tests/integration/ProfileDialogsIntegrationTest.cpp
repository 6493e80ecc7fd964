/*
 * Renames a player through the nickname dialog and checks the result on both sides: the backend's
 * record and the locally stored name data. The fixture builds a scene that holds only a dialog
 * layer, and its DialogManager opens the dialog under test. The account must be registered and the
 * bad word filter initialised before the dialog is used. Frames are then stepped until the backend
 * has counted the change and the dialog is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/content/shell/AlertViewTemplate.h"
#include "game/content/shell/DialogLayerTemplate.h"
#include "game/content/shell/DialogStage.h"
#include "game/content/shell/ProfileDialogTemplates.h"
#include "game/framework/animation/AnimationQueueManager.h"
#include "game/services/HelperLocator.h"
#include "game/services/account/IBadWordFilter.h"
#include "game/services/persistence/IDataPersister.h"
#include "game/shell/dialogs/ConfirmDialogScript.h"
#include "game/shell/dialogs/DialogManager.h"
#include "game/shell/profile/ChangeNameDialogScript.h"
#include "tests/integration/BackendFixture.h"

namespace integration {
namespace {

class ProfileDialogsIntegrationTest : public BackendFixture {
protected:
    // Called by the test after its account is ready, not from SetUp(). The templates are
    // registered before the scene that builds on them.
    void OpenLayer() {
        auto& e = frames_.engine();
        std::string error;
        ASSERT_TRUE(e.GetSystem<engine::Renderer>().CreateHeadless(720, 1280, &error)) << error;
        game::AlertViewTemplate::Register(e);
        game::DialogLayerTemplate::Register(e);
        game::ProfileDialogTemplates::Register(e);
        // The builder runs when the scene loads, so manager stays null until then.
        e.RegisterScene("Profile", [this, &e](engine::Scene&) {
            const game::DialogStage stage = game::DialogStage::Build(e);
            stage.ClearWith(engine::Color::black());
            manager = stage.manager;
        });
        e.LoadScene("Profile");
        frames_.Run(0.1);
    }
    game::DialogManager* manager = nullptr;
};

TEST_F(ProfileDialogsIntegrationTest, RenamingThroughTheNicknameDialogSendsAndStoresTheConfirmedName) {
    Register();
    game::HelperLocator::GetIBadWordFilter().Init();
    OpenLayer();
    const int id = game::HelperLocator::UserAccountHelper().GetUserId();
    manager->ShowChangeNameDialog(nullptr, nullptr, "Settings", false);
    frames_.Run(0.8);
    auto* d = dynamic_cast<game::ChangeNameDialogScript*>(manager->ActiveDialog());
    ASSERT_NE(d, nullptr);
    // The dialog is destroyed during the wait below, after which d must not be used. The wait asks
    // ref instead.
    engine::Ref<game::ChangeNameDialogScript> ref(d);
    // The name is typed and confirmed twice, then confirmed once more without typing. Three clicks
    // must still end in a single change at the backend.
    for (int i = 0; i < 2; ++i) {
        d->NameField->setText("Sparrow");
        d->OnActionButtonClicked();
    }
    d->OnActionButtonClicked();
    // Typing after confirming changes nothing that is sent.
    d->NameField->setText("Someone else");
    ASSERT_TRUE(StepUntil([&] { return backend_.NickChanges(id) == 1 && !ref; }));
    frames_.Run(0.8);
    // The success notice follows the closed dialog.
    EXPECT_NE(dynamic_cast<game::ConfirmDialogScript*>(manager->ActiveDialog()), nullptr);
    EXPECT_EQ(backend_.NickOf(id), "Sparrow");
    const game::NameData stored = game::HelperLocator::GetIDataPersister().GetNameData();
    EXPECT_EQ(stored.Name, "Sparrow");
    EXPECT_EQ(stored.ChangeCount, 1);
}

}  // namespace
}  // namespace integration
