#pragma once

namespace game {

// Keys of the main save file reached only through IDataPersister's raw SetValue and GetValue: the
// example scene's mute flags (nullable booleans).
class DataPersisterKey {
public:
    DataPersisterKey() = delete;

    static constexpr const char* MuteSound = "MuteSound";
    static constexpr const char* MuteMusic = "MuteMusic";
};

}  // namespace game
