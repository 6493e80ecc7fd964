#pragma once

#include <string>

namespace game {

// One start-up entry of a GenericObjectPool: how many idle copies of a template to make.
struct StartupPool {
    int size = 0;
    std::string prefab;  // the template's name
};

}  // namespace game
