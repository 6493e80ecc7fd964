#pragma once

#include <string>
#include <utility>

namespace game {

// The nickname record: name, how often it was changed, and the avatar. A value record.
struct NameData {
    std::string Name;
    int ChangeCount = 0;
    std::string Avatar;

    NameData() = default;
    NameData(std::string name, int changeCount, std::string avatar)
        : Name(std::move(name)), ChangeCount(changeCount), Avatar(std::move(avatar)) {}

    static constexpr const char* kTypeName = "VellGames.Korvane.DataHelpers.Data.NameData";
    static constexpr bool kValueType = true;

    template <class V>
    static void Fields(V&& v) {
        v("Name", &NameData::Name);
        v("ChangeCount", &NameData::ChangeCount);
        v("Avatar", &NameData::Avatar);
    }

    bool operator==(const NameData&) const = default;
};

}  // namespace game
