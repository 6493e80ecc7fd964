/*
 * Collects commands into a batch, numbers them as they join and serialises them as one JSON array.
 * The number given on adding is the key by which a reply is later led back to its command, so the
 * counter runs on for the whole life of the batch.
 */
#include "game/framework/net/CommandList.h"

namespace game {

Command& CommandList::Add(std::unique_ptr<Command> command) {
    // Must come before the move, which leaves the pointer empty; an id set earlier is overwritten.
    command->OrderNoId = _counter++;
    _inner.push_back(std::move(command));
    return *_inner.back();
}

Command* CommandList::GetByOrderId(int orderNo) const {
    for (const auto& command : _inner) {
        if (command->OrderNoId == orderNo) {
            return command.get();
        }
    }
    return nullptr;
}

bool CommandList::HasCommand(const std::string& commandType) const {
    for (const auto& command : _inner) {
        if (command->CommandType == commandType) {
            return true;
        }
    }
    return false;
}

void CommandList::Prepare() {
    for (const auto& command : _inner) {
        command->Prepare();
    }
}

std::string CommandList::GetJSONString() const {
    std::string out = "[ ";
    for (std::size_t i = 0; i < _inner.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        out += _inner[i]->ToJSONString();
    }
    out += ']';
    return out;
}

}  // namespace game
