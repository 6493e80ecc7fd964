#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/serial/Json.h"
#include "game/framework/net/CommandValue.h"

namespace game {

class CommandReply;

// Base of every backend command: a type name, an id within its batch and parameters kept in key order.
// A command prepares itself just before its batch is sent and applies its own reply.
class Command {
public:
    Command() = default;
    explicit Command(std::string type) : CommandType(std::move(type)) {}
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Hooks nothing calls yet.
    virtual std::optional<engine::Json> GetTimeoutEvtData() { return std::nullopt; }
    virtual bool ShouldSendTimeout() { return false; }
    virtual std::string GetTransactionItem() { return CommandType; }

    // Runs for every command just before the batch is serialised.
    virtual void Prepare() {}
    virtual void ProcessReply(CommandReply& reply) = 0;

    void AddParam(const std::string& key, const std::string& value);
    void AddParam(const std::string& key, const char* value) { AddParam(key, std::string(value)); }
    void AddParam(const std::string& key, int value);
    void AddParam(const std::string& key, float value);
    void AddParam(const std::string& key, bool value);
    void AddJsonParam(const std::string& key, engine::Json value);
    // Throws std::invalid_argument for a key that is already present.
    void Add(const std::string& key, CommandValue value);

    // The class name, for the log of the reply dispatcher.
    std::string ClassName() const;
    // This command's object of the "commands" text.
    std::string ToJSONString() const;

    std::string CommandType;
    std::int32_t OrderNoId = 0;
    // Absent until the first parameter is added.
    std::optional<std::map<std::string, CommandValue>> Parameters;
};

}  // namespace game
