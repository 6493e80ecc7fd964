#pragma once

#include <vector>

namespace game {

// The seconds of each probe request: to an outside site and to the backend's web server.
struct PingData {
    std::vector<float> ToGoogle;
    std::vector<float> ToTesso;
};

}  // namespace game
