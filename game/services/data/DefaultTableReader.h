#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/services/data/GameResources.h"
#include "game/services/data/RecordJson.h"

namespace game {

// Reads one of the meta game's default tables from its JSON resource. A missing resource gives null
// (logged as a warning); a resource that does not read as the table gives null with a logged error and
// a crash report under the reader's name, never a half-read table.
class DefaultTableReader {
public:
    template <class T>
    static std::shared_ptr<T> Read(std::string_view resource, std::string_view readerName) {
        std::string error;
        auto text = GameResources::LoadText(resource, &error);
        if (!text) {
            Missing(resource, error);
            return nullptr;
        }
        auto table = RecordJson::Parse<T>(*text, &error);
        if (!table) {
            Broken(resource, readerName, error);
            return nullptr;
        }
        return std::make_shared<T>(std::move(*table));
    }

private:
    static void Missing(std::string_view resource, const std::string& error);
    static void Broken(std::string_view resource, std::string_view readerName, const std::string& error);
};

}  // namespace game
