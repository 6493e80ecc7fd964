#pragma once

#include <string>

namespace game {

// Decides whether a nickname is acceptable.
class IBadWordFilter {
public:
    virtual ~IBadWordFilter() = default;
    virtual void Init() = 0;
    virtual bool IsWordValid(const std::string& word, const std::string& language) = 0;
};

}  // namespace game
