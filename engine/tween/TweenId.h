#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

// What tweens are found by: a string, an integer, or a scene object. An object key matches tweens
// whose id is that object and tweens whose target is that object. Objects are keyed by instance id,
// so a key never touches the object and stays safe after it is destroyed.
class TweenId {
public:
    enum class Kind { None, String, Int, Object };

    TweenId() = default;
    TweenId(std::string s) : kind_(Kind::String), text_(std::move(s)) {}  // NOLINT
    TweenId(const char* s) : TweenId(std::string(s ? s : "")) {}          // NOLINT
    TweenId(int n) : kind_(Kind::Int), number_(n) {}                      // NOLINT
    TweenId(std::int64_t n) : kind_(Kind::Int), number_(n) {}             // NOLINT
    TweenId(const Object* o)                                              // NOLINT
        : kind_(o ? Kind::Object : Kind::None), number_(o ? static_cast<std::int64_t>(o->instanceId()) : 0) {}

    Kind kind() const { return kind_; }
    bool empty() const { return kind_ == Kind::None; }
    const std::string& text() const { return text_; }
    std::int64_t number() const { return number_; }
    bool operator==(const TweenId& o) const {
        return kind_ == o.kind_ && number_ == o.number_ && text_ == o.text_;
    }

private:
    Kind kind_ = Kind::None;
    std::string text_;
    std::int64_t number_ = 0;
};

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop continues from where the last one ended
};

// How a z rotation travels to its target.
enum class RotateMode {
    Fast,           // the shorter way round; ends on the target angle as given
    FastBeyond360,  // straight from the start angle to the target angle, however many turns that is
};

}  // namespace engine
