#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace devbackend {

// What "get_and_products" answers: the built-in packages with their metadata, or on request the
// shapes the game must survive.
enum class StoreScreens {
    BuiltIn,       // "COIN_STORE_DEFAULT" with the twelve built-in packages and their metadata
    DisabledOnly,  // only screens the game skips ("COIN_STORE_1", "SALE_POPUP")
    Empty,         // "packages" is an empty array
    Absent,        // no "packages" at all
    MetaDataZero,  // the built-in screen with "screenMetaData" "0"
};

class StorePackages {
public:
    // The "result" of the command.
    static nlohmann::json Reply(StoreScreens screens);
    static std::optional<StoreScreens> FromName(const std::string& name);
};

}  // namespace devbackend
