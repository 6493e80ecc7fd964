/*
 * Turns a BackendCallResult into its name, as a string literal that callers need not free.
 */
#include "game/framework/net/BackendCallResult.h"

namespace game {

const char* ToString(BackendCallResult result) {
    switch (result) {
        case BackendCallResult::NO_INTERNET:
            return "NO_INTERNET";
        case BackendCallResult::TIMEOUT:
            return "TIMEOUT";
        case BackendCallResult::ERROR:
            return "ERROR";
        case BackendCallResult::SUCCESS:
            return "SUCCESS";
    }
    // Reached by a value outside the enum, such as 7.
    return "UNKNOWN";
}

}  // namespace game
