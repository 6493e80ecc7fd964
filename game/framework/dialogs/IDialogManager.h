#pragma once

namespace engine {
class Component;
}

namespace game {

class DialogScript;

// What the framework's dialog job queue sees of the shell's dialog manager, which implements it.
class IDialogManager {
public:
    virtual ~IDialogManager() = default;
    // The number of dialogs counted as shown (_activeDialogCounter).
    virtual int ActiveDialogCounter() const = 0;
    // The dialog shown now, or null (_activeDialog).
    virtual DialogScript* ActiveDialog() const = 0;
    // The manager's component, which hosts the queue's consumer: the consumer ends with it.
    virtual engine::Component* QueueHost() = 0;
};

}  // namespace game
