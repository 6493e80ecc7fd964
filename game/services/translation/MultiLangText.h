#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// Put beside a label: when its object wakes, every text element on the same object (interface texts,
// then scene texts) takes the translation of Key, formatted with Params when there are any.
class MultiLangText : public engine::Component {
public:
    std::string Key;
    std::vector<std::string> Params;

    std::string GetTranslation() const;

    void Awake() override;
};

}  // namespace game
