#pragma once

namespace engine {
class Engine;
}

namespace game {

// The level map's templates: the node "MapsLevel", the sections "Map/FirstMap" and "Map/MapType0" to
// "Map/MapType2" with their 25 slots along the road, the cap "Map/Mask" and the current level's
// indicator "LevelIndicatorPrefab".
class MapTemplates {
public:
    static constexpr const char* kNode = "MapsLevel";
    static constexpr const char* kFirstMap = "Map/FirstMap";
    static constexpr const char* kMapType = "Map/MapType";  // + 0..2
    static constexpr const char* kMask = "Map/Mask";
    static constexpr const char* kIndicator = "LevelIndicatorPrefab";
    static constexpr int kMapTypes = 3;

    static void Register(engine::Engine& engine);
};

}  // namespace game
