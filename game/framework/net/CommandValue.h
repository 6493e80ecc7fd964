#pragma once

#include <cstdint>
#include <string>

#include "engine/serial/Json.h"

namespace game {

// One typed parameter value of a backend command. Only the field of its kind is set.
struct CommandValue {
    static constexpr std::int32_t kString = 1;
    static constexpr std::int32_t kInt = 2;
    static constexpr std::int32_t kFloat = 3;
    static constexpr std::int32_t kBool = 4;
    static constexpr std::int32_t kJson = 5;

    // Any other kind (0 for a default value) is an empty value, left out when sent.
    std::int32_t type = 0;
    std::string valueString;
    std::int32_t valueInt = 0;
    float valueFloat = 0.f;
    bool valueBool = false;
    engine::Json valueJson;
};

}  // namespace game
