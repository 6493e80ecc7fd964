#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Shared between an object and every handle to it; flips once when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// Base of everything that lives in a scene. Code outside the owner holds Ref<T>, never a raw pointer
// kept across frames.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t instanceId() const { return id_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
    bool alive() const { return life_->alive; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
    std::uint64_t id_;
};

}  // namespace engine
