/*
 * Reports the seconds elapsed on std::chrono's steady clock since the object was built, so
 * wall-clock adjustments cannot move the reading.
 */
#include "engine/time/Clock.h"

#include <chrono>

namespace engine {

namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SteadyClock::SteadyClock() : origin_(SteadySeconds()) {}

double SteadyClock::Now() const {
    return SteadySeconds() - origin_;
}

}  // namespace engine
