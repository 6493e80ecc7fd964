#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/FrameSystem.h"

namespace engine {

class AudioClip;
class Engine;

// Audio clips loaded by resource path ("Musics/map1"). A clip is made by its registered maker on the
// first load (synthesised sounds cost nothing until used) and kept until unloaded.
class AudioResources final : public FrameSystem {
public:
    using Maker = std::function<std::shared_ptr<AudioClip>()>;

    explicit AudioResources(Engine&) {}

    void Register(const std::string& path, Maker maker);
    bool Has(const std::string& path) const { return makers_.contains(path); }
    // The clip, or null for a path nothing is registered under (or whose maker made none).
    std::shared_ptr<AudioClip> Load(const std::string& path);
    // Forgets the loaded clip; players holding it keep their copy until they let go.
    void Unload(const std::string& path);
    bool IsLoaded(const std::string& path) const { return loaded_.contains(path); }

private:
    std::map<std::string, Maker> makers_;
    std::map<std::string, std::shared_ptr<AudioClip>> loaded_;
};

}  // namespace engine
