#pragma once

#include <any>
#include <cstdint>
#include <optional>

#include "engine/serial/Json.h"

namespace game {

class Command;

// One result of a reply array, matched to its command by id.
class CommandReply {
public:
    // Reads one element of the reply array; throws when the element is not an object.
    explicit CommandReply(const engine::Json& element);

    // Null when no command of the batch has this id (or another reply took it first).
    class Command* Command = nullptr;
    bool Success = false;
    // Null when the reply has no "result".
    engine::Json Result;
    // Absent on success; on failure the result's "errorCode", or 0.
    std::optional<std::int32_t> ErrorCode;
    std::int32_t OrderNoId = 0;
    // False when "id" is missing or not a whole number: such a reply matches no command.
    bool HasOrderNoId = false;
    // Whether the reply failed with the reason "Invalid token.".
    bool InvalidToken = false;
    std::any PayLoad;
};

}  // namespace game
