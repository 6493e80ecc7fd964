#include "game/framework/datastore/SaveLoop.h"

#include "game/framework/datastore/FirstSaveGate.h"

namespace game {

engine::Routine SaveLoop(std::shared_ptr<SaveLoopContext> context) {
    // A named wait: g++ 12 destroys a temporary closure in a co_yield operand twice.
    engine::WaitUntil gate{[context] { return !context->alive || FirstSaveGate::IsOpen(); }};
    co_yield gate;
    while (context->alive) {
        co_yield engine::WaitForSecondsRealtime{context->interval};
        if (!context->alive) {
            break;
        }
        context->pass();
    }
}

}  // namespace game
