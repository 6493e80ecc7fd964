/*
 * Opens each notice through the dialog manager, closes it with one of its buttons and counts how
 * often the caller's action ran. A table drives one loop: each row holds the opening call, the
 * title key, the button and the expected runs. The rows share one fixture, so each must leave no
 * dialog open before the next begins.
 */
#include "game/shell/dialogs/ConfirmDialogScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/shell/profile/ProfileDialogsFixture.h"

using game::ConfirmDialogScript;

namespace {

class ConfirmDialogTest : public profile_test::ProfileDialogsFixture {};

TEST_F(ConfirmDialogTest, BothNoticesOpenWithTheirTextsAndCloseWithEitherButton) {
    struct Case {
        const char* name;
        std::function<void(game::DialogManager&, int&)> open;
        const char* title;
        const char* button;
        int actionRuns;  // the caller's action, run by OK and by cancel alike
    };
    const Case cases[] = {
        {"support sent", [](game::DialogManager& m, int&) { m.ShowSupportSentDialog(); },
         "strSupportSentTitle", "OkButton", 0},
        {"name changed, OK",
         [](game::DialogManager& m, int& runs) { m.ShowChangeNameSuccessDialog([&runs] { ++runs; }); },
         "strChangeNameSuccessTitle", "OkButton", 1},
        {"name changed, close",
         [](game::DialogManager& m, int& runs) { m.ShowChangeNameSuccessDialog([&runs] { ++runs; }); },
         "strChangeNameSuccessTitle", "CloseBtn", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        // The action holds a reference to this row's counter, so the dialog has to be closed
        // before the iteration ends.
        c.open(*manager, runs);
        Settle();
        auto* d = Active<ConfirmDialogScript>();
        ASSERT_NE(d, nullptr);
        engine::Ref<ConfirmDialogScript> ref(d);
        ASSERT_NE(d->Title.get(), nullptr);
        EXPECT_EQ(d->Title->text(), game::TranslationHelper::Instance().GetTextValue(c.title));
        // A title equal to its key would mean the translation was not found.
        EXPECT_NE(d->Title->text(), c.title);
        EXPECT_EQ(d->DialogCanvas->worldCamera(), uiCamera);
        if (std::string(c.name) == "support sent") {
            Shot("confirm_support_sent");
        }
        Press(d, std::string("Holder/Panel/") + c.button);
        Settle();
        EXPECT_FALSE(ref);
        EXPECT_EQ(runs, c.actionRuns);
        // Back at zero, the manager has let go of the dialog, and the next row's lookup finds its
        // own.
        EXPECT_EQ(manager->ActiveDialogCounter(), 0);
    }
}

}  // namespace
