#pragma once

#include <string>

namespace game {

// The latest and minimum client versions the backend reported: each text stays empty until the
// "get_client_versions" reply writes it. The service layer owns only these texts; the shell's
// VersionHelper reads them through its update rules (and names them as its own).
class ClientVersions {
public:
    static inline std::string LatestIOSVersion;
    static inline std::string LatestAndroidVersion;
    static inline std::string LatestAmazonVersion;
    static inline std::string LatestIOSLevel;
    static inline std::string LatestAndroidLevel;
    static inline std::string LatestAmazonLevel;
    static inline std::string LatestAndroidForcedMinLevel;
    static inline std::string LatestAmazonForcedMinLevel;
    static inline std::string LatestIOSForcedMinLevel;
    static inline std::string LatestAndroidSuggestedMinLevel;
    static inline std::string LatestIOSSuggestedMinLevel;
    static inline std::string LatestAmazonSuggestedMinLevel;
};

}  // namespace game
