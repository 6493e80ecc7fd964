/*
 * Tests how a dialog closes and how queued dialogs take turns. A press on DialogScript locks its
 * buttons and hands the subscribed handlers, bundled as one action, to the closers, which run it
 * once the hide is over. DialogQueue starts a job when the manager reports no open dialog, the
 * previous job has completed and the queue is not paused. Its consumer runs on the manager's
 * component, so nothing starts until frames are stepped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/framework/dialogs/BasicJob.h"
#include "game/framework/dialogs/DialogQueue.h"
#include "game/framework/dialogs/DialogScript.h"
#include "game/framework/dialogs/IDialogManager.h"
#include "tests/support/FrameStepper.h"

using game::DialogScript;

namespace {

class DialogScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        frames.Step();
        engine::GameObject* go = engine::GameObject::Create("Dialog");
        group = go->AddComponent<engine::CanvasGroup>();
        dialog = go->AddComponent<DialogScript>();
        dialog->OnOkButtonClickedEvents.Subscribe([this] { ran.push_back("ok"); });
        dialog->OnCancelButtonClickedEvents.Subscribe([this] { ran.push_back("cancel"); });
    }
    // A closer like the dialog manager's: keeps the handlers to run them "after the hide animation".
    void InstallCloser(const std::string& tag = "closer") {
        // The tag is captured by value because the parameter is gone by the time a dialog closes.
        dialog->CloseMethod.Subscribe([this, tag](engine::GameObject* object, DialogScript::Action action) {
            closes.push_back(tag + ":" + object->name());
            pending.push_back(action);
        });
    }
    void FinishHide() {
        for (auto& a : pending) {
            // A dialog closed without handlers passes an empty action, which must not be called.
            if (a) {
                a();
            }
        }
        pending.clear();
    }

    testing_support::FrameStepper frames;
    engine::CanvasGroup* group = nullptr;
    DialogScript* dialog = nullptr;
    std::vector<std::string> ran, closes;
    std::vector<DialogScript::Action> pending;
};

TEST_F(DialogScriptTest, TwoOkPressesCloseOnceAndRunTheHandlersAfterTheHide) {
    InstallCloser();
    dialog->OkClicked();
    // This call bypasses the disabled button, so the script's own guard has to stop the second
    // press.
    dialog->OkClicked();
    EXPECT_EQ(closes, (std::vector<std::string>{"closer:Dialog"}));
    EXPECT_FALSE(group->interactable());
    EXPECT_TRUE(ran.empty());
    // The action was put together at the press, so a handler added during the hide is not part of
    // it.
    dialog->OnOkButtonClickedEvents.Subscribe([this] { ran.push_back("late"); });
    FinishHide();
    EXPECT_EQ(ran, (std::vector<std::string>{"ok"}));  // not the handler subscribed after the press
}

TEST_F(DialogScriptTest, CancelAfterOkDoesNothing) {
    InstallCloser();
    dialog->OkClicked();
    dialog->CancelClicked();
    dialog->CloseDialog();
    FinishHide();
    EXPECT_EQ(ran, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(closes.size(), 1u);
}

TEST_F(DialogScriptTest, WithoutACloserTheDialogOnlyStopsTakingTaps) {
    dialog->OkClicked();
    EXPECT_FALSE(group->interactable());
    EXPECT_TRUE(ran.empty());
    // The dialog counts as closed although no handler ran, because running the handlers is left to
    // a closer.
    EXPECT_TRUE(dialog->AlreadyCloseAndExecute());
}

TEST_F(DialogScriptTest, EveryCloserGetsTheSameObjectAndAction) {
    InstallCloser("a");
    InstallCloser("b");
    dialog->CancelClicked();
    EXPECT_EQ(closes, (std::vector<std::string>{"a:Dialog", "b:Dialog"}));
    ASSERT_EQ(pending.size(), 2u);
    FinishHide();
    // Each closer runs the whole action it was given, so two closers run the single cancel handler
    // twice.
    EXPECT_EQ(ran, (std::vector<std::string>{"cancel", "cancel"}));
}

TEST_F(DialogScriptTest, ClosingWithNoHandlersHandsTheCloserNoAction) {
    InstallCloser();
    dialog->OnOkButtonClickedEvents.Clear();
    dialog->OkClicked();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_FALSE(pending[0]);
}

TEST_F(DialogScriptTest, AfterOkWithoutClosingTheBaseClosesNoMore) {
    InstallCloser();
    dialog->OkClickedWithoutClosing();
    // The handlers run at once here, without FinishHide. The dialog then counts as used up, so
    // later close calls reach neither closers nor handlers.
    EXPECT_EQ(ran, (std::vector<std::string>{"ok"}));
    dialog->CloseDialog();
    dialog->OkClicked();
    EXPECT_TRUE(closes.empty());
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(DialogScriptTest, DialogIdIsTheUnixTimeOfTheFirstAsk) {
    const auto before =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const int id = dialog->GetDialogId();
    EXPECT_GE(id, before);
    // The allowance of 2 covers the clock ticking over between the two readings: with 1000 before,
    // 1000 to 1002 pass.
    EXPECT_LE(id, before + 2);
    EXPECT_EQ(dialog->GetDialogId(), id);
}

// The dialog manager as the queue sees it.
class FakeDialogManager : public engine::Component, public game::IDialogManager {
public:
    int counter = 0;
    DialogScript* shown = nullptr;
    int ActiveDialogCounter() const override { return counter; }
    DialogScript* ActiveDialog() const override { return shown; }
    engine::Component* QueueHost() override { return this; }
};

class JobA : public game::BasicJob {
public:
    // Keeps a reference to the caller's list, which must outlive any job that can still execute.
    JobA(game::IDialogManager* m, std::vector<std::string>& log) : BasicJob(m), log_(log) {}
    void Execute() override { log_.push_back("A"); }
    std::vector<std::string>& log_;
};
// Derives from JobA yet counts as a class of its own in the queue's duplicate check.
class JobB : public JobA {
public:
    using JobA::JobA;
    void Execute() override { log_.push_back("B"); }
};

class DialogQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        frames.Step();
        manager = engine::GameObject::Create("DialogManager")->AddComponent<FakeDialogManager>();
        queue = std::make_unique<game::DialogQueue>(*manager);
    }
    testing_support::FrameStepper frames;
    FakeDialogManager* manager = nullptr;
    std::unique_ptr<game::DialogQueue> queue;
    std::vector<std::string> started;
};

TEST_F(DialogQueueTest, StartsOneJobAtATimeWhileNoDialogIsOpen) {
    auto a = std::make_shared<JobA>(manager, started);
    auto b = std::make_shared<JobB>(manager, started);
    manager->counter = 1;
    queue->EnqueueDialog(a);
    queue->EnqueueDialog(b);
    frames.Run(0.5);
    EXPECT_TRUE(started.empty());
    manager->counter = 0;
    frames.Run(0.11);
    EXPECT_EQ(started, (std::vector<std::string>{"A"}));
    frames.Run(0.5);
    EXPECT_EQ(started.size(), 1u);  // A has not completed
    // Completes A. The open-dialog counter stayed 0 all along, so it was the unfinished job alone
    // that held B back.
    a->OnOkAction();
    frames.Run(0.11);
    EXPECT_EQ(started, (std::vector<std::string>{"A", "B"}));
}

TEST_F(DialogQueueTest, DropsAJobOfAClassQueuedOrRunning) {
    queue->EnqueueDialog(std::make_shared<JobA>(manager, started));
    queue->EnqueueDialog(std::make_shared<JobA>(manager, started));
    EXPECT_EQ(queue->QueuedCount(), 1u);
    frames.Run(0.11);
    queue->EnqueueDialog(std::make_shared<JobA>(manager, started));
    // The queue is empty because A has started, and a running job blocks another of its class just
    // as a waiting one does.
    EXPECT_EQ(queue->QueuedCount(), 0u);
    queue->EnqueueDialog(std::make_shared<JobB>(manager, started));
    EXPECT_EQ(queue->QueuedCount(), 1u);
}

TEST_F(DialogQueueTest, PausesNestAndActivationStopsAtZero) {
    // Activating an unpaused queue must not build up credit. From 0, two pauses and one activation
    // leave 1, so the job waits. Had this call gone to -1, the same steps would give 0 and start
    // it.
    queue->ActivateDialogQueue();
    EXPECT_TRUE(queue->IsDialogQueueActive());
    queue->DeactivateDialogQueue();
    queue->DeactivateDialogQueue();
    queue->ActivateDialogQueue();
    queue->EnqueueDialog(std::make_shared<JobA>(manager, started));
    frames.Run(0.3);
    EXPECT_TRUE(started.empty());
    queue->ActivateDialogQueue();
    frames.Run(0.11);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(DialogQueueTest, ConsumerEndsWithItsHost) {
    queue->EnqueueDialog(std::make_shared<JobA>(manager, started));
    // Destroyed before a frame has run, so the job is still waiting when the routine loses its
    // host.
    frames.engine().Destroy(manager->gameObject());
    frames.Run(0.3);
    EXPECT_TRUE(started.empty());
    queue.reset();  // the owner goes after its component: nothing is touched
}

}  // namespace
