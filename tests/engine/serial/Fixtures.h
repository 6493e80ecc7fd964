#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/TypeRegistry.h"
#include "engine/serial/Value.h"

namespace serial_test {

using namespace engine::nrbf;

inline const std::string kGameLibrary =
    "Korvane.GameApp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The program types of the interop program, registered as the game registers its own.
struct GameTypes {
    GameTypes();

    TypeRegistry registry;
    TypePtr dataStoreKey, state, inventoryItemType;
    TypePtr userLevelData, nameData, packageInfo, priceData, lifeServerTimeData, unlimitedLives, tryCount,
        optionalValues, saveData;

    Value Key(std::int64_t n) const { return Value::Enum(dataStoreKey, n); }
};

// The canonical text both sides of the interop test produce (see interop/Interop.cs).
std::string Dump(const Value& value);

// The same graphs the interop program builds under these names.
Value BuildCase(const GameTypes& types, const std::string& name);
inline const std::vector<std::string> kCaseNames = {"enum_table", "string_table", "once_table", "records"};

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace serial_test
