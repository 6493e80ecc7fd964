// MS-NRBF encode and decode of the two stored tables at full size: the data store (51 enum keys, with
// the 200-level progress dictionary) and the main save table (about 100 string keys).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/serial/Reader.h"
#include "engine/serial/Tables.h"
#include "engine/serial/Writer.h"

namespace {

using namespace engine::nrbf;

const std::string kLibrary = "Korvane.GameApp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Holds both tables and their encoded bytes. The constructor must register the types first:
// BuildStore and BuildSave make records from them and encode what they built.
struct Fixture {
    Fixture() {
        key = registry.RegisterEnum("VellTools.Common.DataStore.DataStoreKey", kLibrary);
        item = registry.RegisterEnum("InventoryItemType", kLibrary);
        // The order of this list is the index order BuildStore writes by: fields[2] is LevelNo and
        // fields[4] is StarsWon. Moving an entry means renumbering the assignments there.
        level = registry.RegisterRecord("VellGames.Korvane.DataHelpers.Data.UserLevelData", kLibrary, true,
                                        {{"IsPassed", Type::Boolean()},
                                         {"IsUnLocked", Type::Boolean()},
                                         {"LevelNo", Type::Int32()},
                                         {"Score", Type::Int32()},
                                         {"StarsWon", Type::Int32()},
                                         {"IsSynced", Type::Boolean()}});
        package = registry.RegisterRecord("VellGames.Korvane.DataHelpers.Data.PackageInfo", kLibrary, false,
                                          {{"<PackageId>k__BackingField", Type::Int32()},
                                           {"<Amount>k__BackingField", Type::Int32()},
                                           {"<Name>k__BackingField", Type::String()},
                                           {"<Time>k__BackingField", Type::String()}});
        save = registry.RegisterRecord("SaveData", kLibrary, false,
                                       {{"DailyDay", Type::Int32()},
                                        {"FreeIsget", Type::ListOf(Type::Boolean())},
                                        {"GoldIsget", Type::ListOf(Type::Boolean())},
                                        {"TodayTask", Type::ListOf(Type::Int32())},
                                        {"BallKey", Type::ListOf(Type::String())},
                                        {"TaskHistoryBrick", Type::Int32()},
                                        {"StoreDiamondDate", Type::DateTime()}});
        BuildStore();
        BuildSave();
    }

    void BuildStore() {
        std::vector<std::pair<Value, Value>> levels;
        for (int n = 1; n <= 200; ++n) {
            Value r = Value::MakeRecord(level);
            auto& f = r.AsRecord()->fields;
            // Level 150 is the one that is unlocked but not yet passed; those below are both,
            // those above neither.
            f[0] = n < 150;
            f[1] = n <= 150;
            f[2] = n;
            f[3] = n * 1000;
            f[4] = n % 4;
            f[5] = true;
            levels.emplace_back(n, r);
        }
        std::vector<Value> packages;
        for (int i = 0; i < 10; ++i) {
            Value p = Value::MakeRecord(package);
            auto& f = p.AsRecord()->fields;
            f[0] = i;
            f[1] = 100 * i;
            f[2] = "package_" + std::to_string(i);
            f[3] = "1700000000" + std::to_string(i);
            packages.push_back(p);
        }
        // The kind of value follows k % 6. As 51 = 8 * 6 + 3, remainders 1 to 3 get nine keys
        // each, and 4, 5 and 0 get eight.
        for (int k = 1; k <= 51; ++k) {
            Value v;
            switch (k % 6) {
                case 0:
                    v = k * 3;
                    break;
                case 1:
                    v = (k % 2) == 0;
                    break;
                case 2:
                    v = "value of key " + std::to_string(k);
                    break;
                case 3:
                    // The nine keys that come here, 3 to 51 in steps of 6, list the same ten
                    // packages.
                    v = Value::MakeList(package, packages);
                    break;
                case 4:
                    v = Value::MakeDictionary(Type::Int32(), Type::Boolean(),
                                              {{12, true}, {15, false}, {20, true}});
                    break;
                default:
                    v = Value::MakeDictionary(Type::String(), Type::Int32(), {{"a", 1}, {"b", 2}});
                    break;
            }
            store[k] = v;
        }
        // Has to follow the loop, which gives key 5 the small string dictionary of the default
        // case; set earlier, the levels would be overwritten. The table stays at 51 keys.
        store[5] = Value::MakeDictionary(Type::Int32(), level, levels);
        // The read benchmark decodes these bytes, and the write benchmark reports their size.
        storeBytes = *WriteEnumTable(key, store);
    }

    // Indices 0 to 6 follow the field list registered for save, so both must change together. The
    // loop adds 100 plain keys, 20 of each of five kinds, and the record makes the 101st.
    void BuildSave() {
        std::vector<Value> flags(30, false);
        Value s = Value::MakeRecord(save);
        auto& f = s.AsRecord()->fields;
        f[0] = 4;
        f[1] = Value::MakeList(Type::Boolean(), flags);
        f[2] = Value::MakeList(Type::Boolean(), flags);
        f[3] = Value::MakeList(Type::Int32(), {1, 4, 7});
        f[4] = Value::MakeList(Type::String(), {"ball_1", "ball_2", "ball_9"});
        f[5] = 345;
        f[6] = DateTime::FromTicks(638000000000000000LL, DateTimeKind::Local);
        for (int i = 0; i < 100; ++i) {
            std::string name = "dp_key_" + std::to_string(i);
            switch (i % 5) {
                case 0:
                    saveTable[name] = i;
                    break;
                case 1:
                    // True for 7 of the 20 keys that come here: i = 1 gives false, i = 6 gives
                    // true.
                    saveTable[name] = i % 3 == 0;
                    break;
                case 2:
                    // Adding i gives each of these 20 dates its own value. The kind is Utc here
                    // and Local in the record, so the table holds both.
                    saveTable[name] = DateTime::FromTicks(637000000000000000LL + i, DateTimeKind::Utc);
                    break;
                case 3:
                    saveTable[name] = "text " + std::to_string(i);
                    break;
                default:
                    saveTable[name] = Value::MakeDictionary(
                        item, Type::Int32(), {{Value::Enum(item, 1), 500}, {Value::Enum(item, 9), 2}});
                    break;
            }
        }
        saveTable["save_data"] = s;
        saveBytes = *WriteStringTable(saveTable);
    }

    // Declared first and so destroyed last, after the types and tables made with it. The read
    // benchmarks hand this same registry to their Reader.
    TypeRegistry registry;
    TypePtr key, item, level, package, save;
    EnumTable store;
    StringTable saveTable;
    std::vector<std::uint8_t> storeBytes, saveBytes;
};

// Built on the first call and kept to the end of the program. The benchmarks call it before their
// loops, so the building is not timed, and the const reference keeps one from changing another's
// input.
const Fixture& Data() {
    static const Fixture fixture;
    return fixture;
}

void BM_WriteDataStore(benchmark::State& state) {
    const Fixture& d = Data();
    std::vector<std::uint8_t> out;
    Writer writer;
    for (auto _ : state) {
        // Clearing keeps the capacity, so later passes can reuse the memory of the first.
        out.clear();
        // The conversion to a hashtable is inside the loop, so the figure covers it, the encoding
        // and the freeing of the temporary.
        auto n = writer.WriteTo(ToHashtable(d.key, d.store), out);
        benchmark::DoNotOptimize(n);
    }
    state.counters["bytes"] = static_cast<double>(d.storeBytes.size());
}
BENCHMARK(BM_WriteDataStore)->Unit(benchmark::kMicrosecond);

void BM_ReadDataStore(benchmark::State& state) {
    const Fixture& d = Data();
    Reader reader(d.registry);
    for (auto _ : state) {
        // The result is local to the pass, so freeing it is timed along with the decoding. The key
        // type is the one BuildStore encoded with.
        auto table = ReadEnumTable(d.storeBytes, reader, d.key);
        if (!table)
            state.SkipWithError(table.error().message.c_str());
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_ReadDataStore)->Unit(benchmark::kMicrosecond);

void BM_WriteSaveTable(benchmark::State& state) {
    const Fixture& d = Data();
    std::vector<std::uint8_t> out;
    Writer writer;
    for (auto _ : state) {
        out.clear();
        auto n = writer.WriteTo(ToHashtable(d.saveTable), out);
        benchmark::DoNotOptimize(n);
    }
    state.counters["bytes"] = static_cast<double>(d.saveBytes.size());
}
BENCHMARK(BM_WriteSaveTable)->Unit(benchmark::kMicrosecond);

void BM_ReadSaveTable(benchmark::State& state) {
    const Fixture& d = Data();
    Reader reader(d.registry);
    for (auto _ : state) {
        // No key type is passed for string keys, but the reader still has the registry in which
        // the save record and the item enum are registered.
        auto table = ReadStringTable(d.saveBytes, reader);
        if (!table)
            state.SkipWithError(table.error().message.c_str());
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_ReadSaveTable)->Unit(benchmark::kMicrosecond);

}  // namespace
