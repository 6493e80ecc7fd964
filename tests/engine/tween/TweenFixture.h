#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tests/support/FrameStepper.h"

namespace tween_test {

// An engine on a manual clock with the tween system made, and a journal for callback order.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        frames.engine().SetErrorHandler(
            [this](const std::string& where, std::exception_ptr) { errors.push_back(where); });
        manager = &frames.engine().GetSystem<engine::TweenManager>();
        frames.Step();  // the first frame of an engine has no length
    }
    engine::GameObject* Make(const char* name = "obj") { return engine::GameObject::Create(name); }
    engine::GameObject* MakeUI(const char* name = "ui") { return engine::GameObject::CreateUI(name); }
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    void Step(int n = 1) { frames.Steps(n); }
    void Run(double seconds) { frames.Run(seconds); }

    testing_support::FrameStepper frames;
    engine::TweenManager* manager = nullptr;
    std::vector<std::string> log;
    std::vector<std::string> errors;
};

}  // namespace tween_test
