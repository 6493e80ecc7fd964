#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/framework/net/Command.h"

namespace game {

// One batch of commands. Ids are 0, 1, 2... in the order of adding; the batch owns its commands.
class CommandList {
public:
    CommandList() { _inner.reserve(10); }

    // Sets the command's id, then appends it; returns the command.
    Command& Add(std::unique_ptr<Command> command);
    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        auto command = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *command;
        Add(std::move(command));
        return ref;
    }

    int Count() const { return static_cast<int>(_inner.size()); }
    const std::vector<std::unique_ptr<Command>>& Commands() const { return _inner; }
    // The first command with that id, else null.
    Command* GetByOrderId(int orderNo) const;
    bool HasCommand(const std::string& commandType) const;
    void Prepare();
    // The "commands" form field: "[ " + the objects joined by ", " + "]".
    std::string GetJSONString() const;

private:
    std::vector<std::unique_ptr<Command>> _inner;
    int _counter = 0;
};

}  // namespace game
