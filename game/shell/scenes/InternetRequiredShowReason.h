/*
 * Tells why the internet notice is up; None means it is not.
 */
#pragma once

#include <cstdint>

namespace game {

enum class InternetRequiredShowReason : std::int32_t {
    None = 0,
    NoConnection = 1,
    PoorConnectionTimeout = 2
};

}  // namespace game
