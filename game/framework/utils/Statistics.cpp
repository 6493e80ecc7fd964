#include "game/framework/utils/Statistics.h"

namespace game {

RandomGenerator& Statistics::Generator() {
    static RandomGenerator generator;
    return generator;
}

}  // namespace game
