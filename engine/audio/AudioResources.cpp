/*
 * Keeps two maps keyed by path, the makers and the clips they have made; Load looks in the second
 * first.
 */
#include "engine/audio/AudioResources.h"

#include <utility>

#include "engine/audio/AudioClip.h"

namespace engine {

void AudioResources::Register(const std::string& path, Maker maker) {
    makers_[path] = std::move(maker);
    // Drops the clip of an earlier maker, so the next Load runs the new one.
    loaded_.erase(path);
}

std::shared_ptr<AudioClip> AudioResources::Load(const std::string& path) {
    if (auto it = loaded_.find(path); it != loaded_.end()) {
        return it->second;
    }
    auto maker = makers_.find(path);
    if (maker == makers_.end() || !maker->second) {
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip = maker->second();
    // A null result is not kept, so the next Load runs the maker again.
    if (clip) {
        loaded_[path] = clip;
    }
    return clip;
}

void AudioResources::Unload(const std::string& path) {
    loaded_.erase(path);
}

}  // namespace engine
