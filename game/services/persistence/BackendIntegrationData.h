#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// The backend identity kept in the framework store under BackendIntegrationData (12). The token is a
// credential: the stored record carries it empty, the real one lives in protected storage.
struct BackendIntegrationData {
    std::optional<std::int32_t> UserId;
    std::string Token;
    std::optional<std::string> CrmId;

    static constexpr const char* kTypeName = "VellGames.Korvane.DataHelpers.Data.BackendIntegrationData";
    static constexpr bool kValueType = true;

    template <class V>
    static void Fields(V&& v) {
        v("UserId", &BackendIntegrationData::UserId);
        v("Token", &BackendIntegrationData::Token);
        v("CrmId", &BackendIntegrationData::CrmId);
    }

    bool operator==(const BackendIntegrationData&) const = default;
};

}  // namespace game
