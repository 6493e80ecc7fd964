#pragma once

namespace game {

// A scene loading in the background, as a loading screen follows it: progress runs from 0 to 0.9
// while loading and the scene waits there until activation is allowed; then it activates and the
// operation is done.
class ISceneLoadOperation {
public:
    virtual ~ISceneLoadOperation() = default;
    virtual float progress() const = 0;
    virtual bool isDone() const = 0;
    virtual bool allowSceneActivation() const = 0;
    virtual void setAllowSceneActivation(bool allow) = 0;
};

}  // namespace game
