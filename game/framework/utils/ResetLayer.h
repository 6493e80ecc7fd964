#pragma once

namespace game {

// The layer each subsystem registers its process-wide state under with engine::StaticReset: the
// higher ones are reset first, since their state may hold on to the services below.
struct ResetLayer {
    static constexpr int Framework = 1;
    static constexpr int Services = 2;
    static constexpr int Shell = 3;
    static constexpr int Level = 4;
    static constexpr int Meta = 5;
    static constexpr int Devtools = 6;
};

}  // namespace game
