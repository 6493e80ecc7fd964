#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// The kinds of message on the interface's broadcast bus (EventCenter). A message carries nothing else.
enum class EventType : std::int32_t {
    PageSwitch = 0,
    BallSelect = 1,
    BallUpdate = 2,
    CheckMap = 3,
    UpdateCoin = 4,
    LifeUpdate = 5,
    UpdateCountDown = 6,
    GetPropAll = 7,
    UpdatePlayData = 8,
    UpdateAvatar = 9,
    UpdateContent = 10,
    Recycle = 11,
    ShopInit = 12,
};

// The kind's name, for log lines; a value outside the list reads "Unknown".
constexpr std::string_view ToString(EventType type) {
    switch (type) {
        case EventType::PageSwitch:
            return "PageSwitch";
        case EventType::BallSelect:
            return "BallSelect";
        case EventType::BallUpdate:
            return "BallUpdate";
        case EventType::CheckMap:
            return "CheckMap";
        case EventType::UpdateCoin:
            return "UpdateCoin";
        case EventType::LifeUpdate:
            return "LifeUpdate";
        case EventType::UpdateCountDown:
            return "UpdateCountDown";
        case EventType::GetPropAll:
            return "GetPropAll";
        case EventType::UpdatePlayData:
            return "UpdatePlayData";
        case EventType::UpdateAvatar:
            return "UpdateAvatar";
        case EventType::UpdateContent:
            return "UpdateContent";
        case EventType::Recycle:
            return "Recycle";
        case EventType::ShopInit:
            return "ShopInit";
    }
    return "Unknown";
}

}  // namespace game
