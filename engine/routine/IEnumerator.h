#pragma once

#include "engine/routine/Yield.h"

namespace engine {

// A sequence of steps advanced by hand: MoveNext runs to the next wait and returns false once the
// sequence has ended. Current is the wait the last step asked for.
class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    virtual bool MoveNext() = 0;
    virtual const Yield& Current() const = 0;
};

}  // namespace engine
