/*
 * Supplies the data that the serializer tests share: a registry of types, named sample values and
 * a text form for comparing values. The GameTypes constructor registers the types, and BuildCase
 * uses them to build one of four sample graphs by name. Dump turns a graph into text that does not
 * depend on addresses or on the order of a hashtable, and it shows where one object is used twice.
 * Two small functions move whole files to and from byte vectors.
 */
#include "Fixtures.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace serial_test {

// A type must be registered before another one uses it as a field type: state comes before
// packageInfo, which has a field of that type. The field names and types are relied on elsewhere.
// The sample builders set fields by these names, and a broken stream counts on IsTimeEverRecieved
// being Boolean, so a change here can alter what the tests prove.
GameTypes::GameTypes() {
    const std::string& lib = kGameLibrary;
    dataStoreKey = registry.RegisterEnum("VellTools.Common.DataStore.DataStoreKey", lib);
    state = registry.RegisterEnum("VellGames.Korvane.Helpers.DataHelpers.State", lib);
    inventoryItemType = registry.RegisterEnum("InventoryItemType", lib);
    const std::string ns = "VellGames.Korvane.DataHelpers.Data.";
    userLevelData = registry.RegisterRecord(ns + "UserLevelData", lib, true,
                                            {{"IsPassed", Type::Boolean()},
                                             {"IsUnLocked", Type::Boolean()},
                                             {"LevelNo", Type::Int32()},
                                             {"Score", Type::Int32()},
                                             {"StarsWon", Type::Int32()},
                                             {"IsSynced", Type::Boolean()}});
    nameData = registry.RegisterRecord(
        ns + "NameData", lib, true,
        {{"Name", Type::String()}, {"ChangeCount", Type::Int32()}, {"Avatar", Type::String()}});
    // Properties are stored under their compiler-made backing field names.
    packageInfo = registry.RegisterRecord(ns + "PackageInfo", lib, false,
                                          {{"<PackageId>k__BackingField", Type::Int32()},
                                           {"<State>k__BackingField", state},
                                           {"<Amount>k__BackingField", Type::Int32()},
                                           {"<Name>k__BackingField", Type::String()},
                                           {"<IsFree>k__BackingField", Type::Boolean()},
                                           {"<Time>k__BackingField", Type::String()}});
    priceData = registry.RegisterRecord(ns + "PriceData", lib, false,
                                        {{"<RealPrice>k__BackingField", Type::Single()},
                                         {"<PriceString>k__BackingField", Type::String()},
                                         {"<ProductId>k__BackingField", Type::String()},
                                         {"<CurrencyCode>k__BackingField", Type::String()}});
    lifeServerTimeData = registry.RegisterRecord(
        ns + "LifeServerTimeData", lib, false,
        {{"IsTimeEverRecieved", Type::Boolean()}, {"ServerDiffSecond", Type::Int32()}});
    unlimitedLives =
        registry.RegisterRecord(ns + "UserUnlimitedLivesData", lib, true,
                                {{"EndTime", Type::DateTime()}, {"DurationInHours", Type::Double()}});
    tryCount = registry.RegisterRecord(ns + "UserLevelTryCountData", lib, false,
                                       {{"tryMap", Type::DictionaryOf(Type::Int32(), Type::Int32())}});
    // Covers field types that the other records lack: nullables, a 64-bit integer and a single
    // byte.
    optionalValues = registry.RegisterRecord(ns + "OptionalValues", lib, false,
                                             {{"Count", Type::NullableOf(Type::Int32())},
                                              {"Flag", Type::NullableOf(Type::Boolean())},
                                              {"Big", Type::Int64()},
                                              {"Small", Type::Byte()}});
    saveData = registry.RegisterRecord("SaveData", lib, false,
                                       {{"DailyDay", Type::Int32()},
                                        {"TodayEnter", Type::Boolean()},
                                        {"FreeIsget", Type::ListOf(Type::Boolean())},
                                        {"TodayTask", Type::ListOf(Type::Int32())},
                                        {"RandomProp", Type::Int32()},
                                        {"BallKey", Type::ListOf(Type::String())},
                                        {"StoreDiamondDate", Type::DateTime()}});
}

namespace {

// Pads with zeros to width digits, not counting the 0x: the bits of 1.0f with width 8 give
// 0x3f800000. The widest use, 16 digits, fits the buffer easily.
std::string Hex(std::uint64_t bits, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%0*" PRIx64, width, bits);
    return buf;
}

std::string Quote(const std::string& s) {
    std::string out = "\"";
    // The unsigned type matters: as a signed char, a UTF-8 byte such as 0xC3 would be negative,
    // pass the test for < 0x20 and be escaped as a control character.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Writes a value as text by walking it recursively. Containers and reference-type records get a
// number at the first visit, written as #1=, and a later visit writes just #1. So the text tells
// one shared object from two equal ones, and a graph that leads back to itself still ends.
class Dumper {
public:
    std::string Of(const Value& v) {
        // Only the text is reset. The numbers in seen_ stay, so a second call on the same Dumper
        // would write objects it already knows as bare references; the callers here use a new
        // Dumper for each value.
        out_.clear();
        Dump(v);
        return out_;
    }

private:
    // Returns true when the object was met before and its reference is already written, in which
    // case the caller must not write the contents again. Identity is the address, so the graph
    // must stay alive and unchanged during the dump.
    bool Mark(const void* identity) {
        auto it = seen_.find(identity);
        if (it != seen_.end()) {
            out_ += "#" + std::to_string(it->second);
            return true;
        }
        int id = static_cast<int>(seen_.size()) + 1;
        // Entered before the contents are written, so that a reference back to this object from
        // inside it is recognised.
        seen_.emplace(identity, id);
        out_ += "#" + std::to_string(id) + "=";
        return false;
    }

    template <class Items>
    void Join(const Items& items) {
        // Shared by lists and arrays; an empty one adds nothing between the brackets.
        bool first = true;
        for (const auto& x : items) {
            if (!first)
                out_ += ',';
            first = false;
            Dump(x);
        }
    }

    void Dump(const Value& v) {
        switch (v.kind()) {
            case ValueKind::Null:
                out_ += "null";
                return;
            case ValueKind::Boolean:
                out_ += *v.AsBoolean() ? "bool:true" : "bool:false";
                return;
            case ValueKind::Byte:
                out_ += "byte:" + std::to_string(*v.Get<std::uint8_t>());
                return;
            case ValueKind::Int32:
                out_ += "int:" + std::to_string(*v.AsInt32());
                return;
            case ValueKind::Int64:
                out_ += "long:" + std::to_string(*v.AsInt64());
                return;
            case ValueKind::Single: {
                std::uint32_t bits;
                // Floats are written as bits, not as decimals, so no rounding can hide a
                // difference, and 0.0 and -0.0 stay apart. memcpy reads the bits without breaking
                // the aliasing rules.
                std::memcpy(&bits, v.AsSingle(), 4);
                out_ += "float:" + Hex(bits, 8);
                return;
            }
            case ValueKind::Double: {
                std::uint64_t bits;
                std::memcpy(&bits, v.AsDouble(), 8);
                out_ += "double:" + Hex(bits, 16);
                return;
            }
            case ValueKind::String:
                out_ += "str:" + Quote(*v.AsString());
                return;
            case ValueKind::DateTime: {
                // Indexed by the numeric value of the kind, so the order here must follow that of
                // DateTimeKind. The kind is written beside the ticks because two dates with equal
                // ticks but different kinds are not the same value.
                static const char* kinds[] = {"Unspecified", "Utc", "Local"};
                out_ += "date:" + std::to_string(v.AsDateTime()->Ticks()) + ":" +
                        kinds[static_cast<int>(v.AsDateTime()->Kind())];
                return;
            }
            case ValueKind::Enum:
                out_ += "enum:" + v.AsEnum()->type->name() + ":" + std::to_string(v.AsEnum()->value);
                return;
            case ValueKind::Hashtable: {
                if (Mark(v.AsHashtable()))
                    return;
                std::vector<std::pair<std::string, const Value*>> entries;
                for (const auto& [key, value] : v.AsHashtable()->entries) {
                    // Each key is written by a Dumper of its own. With the shared one, keys would
                    // take numbers in the table's iteration order, and equal tables could give
                    // different text.
                    entries.emplace_back(Dumper().Of(key), &value);
                }
                // The order is that of the text, not of the numbers: a key ending in :13 comes
                // before one ending in :2. It only has to be the same each time.
                std::sort(entries.begin(), entries.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
                out_ += "hashtable{";
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    if (i > 0)
                        out_ += ',';
                    out_ += entries[i].first + "=>";
                    // Values are written after the sort, so the numbers of the objects in them
                    // also follow the sorted order. Writing them in the loop above would tie the
                    // numbers to the iteration order.
                    Dump(*entries[i].second);
                }
                out_ += '}';
                return;
            }
            case ValueKind::List: {
                const List& list = *v.AsList();
                if (Mark(&list))
                    return;
                // The element type is part of the text, so two empty lists of different types do
                // not look equal.
                out_ += "list<" + list.elementType()->name() + ">[";
                Join(list.items);
                out_ += ']';
                return;
            }
            case ValueKind::Array: {
                const Array& array = *v.AsArray();
                if (Mark(&array))
                    return;
                out_ += "array<" + array.elementType()->name() + ">[";
                Join(array.items);
                out_ += ']';
                return;
            }
            case ValueKind::Dictionary: {
                const Dictionary& dict = *v.AsDictionary();
                if (Mark(&dict))
                    return;
                out_ += "dict<" + dict.keyType()->name() + "," + dict.valueType()->name() + ">{";
                bool first = true;
                // Unlike a hashtable, a dictionary is written in its stored order, so a changed
                // order of entries shows up as a difference.
                for (const auto& [key, value] : dict.entries) {
                    if (!first)
                        out_ += ',';
                    first = false;
                    Dump(key);
                    out_ += "=>";
                    Dump(value);
                }
                out_ += '}';
                return;
            }
            case ValueKind::Record: {
                const Record& r = *v.AsRecord();
                // A value type has no identity of its own, so it gets no number and is written out
                // in full each time. The test must come first, since Mark already writes to the
                // output.
                if (!r.type->IsValueType() && Mark(&r))
                    return;
                // Values and field descriptions are matched by index, so the indexes are sorted
                // and both sides stay paired. Sorting by name makes the text independent of the
                // order in which the fields were registered.
                std::vector<std::size_t> order(r.fields.size());
                for (std::size_t i = 0; i < order.size(); ++i)
                    order[i] = i;
                std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                    return r.type->fields()[a].name < r.type->fields()[b].name;
                });
                out_ += "rec:" + r.type->name() + "{";
                for (std::size_t i = 0; i < order.size(); ++i) {
                    if (i > 0)
                        out_ += ',';
                    out_ += r.type->fields()[order[i]].name + "=";
                    Dump(r.fields[order[i]]);
                }
                out_ += '}';
                return;
            }
            default:
                // A kind without a case above still gives text, so the dump shows it and does not
                // drop it.
                out_ += "unsupported:" + Describe(v);
                return;
        }
    }

    std::string out_;
    std::map<const void*, int> seen_;
};

// Starts from the type's fresh record and sets only the fields named; the others keep what
// MakeRecord gave them. This function must stay below the Dumper, where Record is used as the name
// of a type that this function would hide.
Value Record(const TypePtr& type, std::vector<std::pair<std::string, Value>> fields) {
    Value v = Value::MakeRecord(type);
    for (auto& [name, value] : fields)
        (*v.AsRecord())[name] = std::move(value);
    return v;
}

// A table whose keys are all enum values, with a null, nested dictionaries and two kinds of
// records among its values. The second level sets just two of its six fields, which covers records
// that are partly filled. The truncated broken streams are cut from this table, so changing it
// changes them too.
Value EnumTable(const GameTypes& t) {
    Value levels =
        Value::MakeDictionary(Type::Int32(), t.userLevelData,
                              {{1, Record(t.userLevelData, {{"IsPassed", true},
                                                            {"IsUnLocked", true},
                                                            {"LevelNo", 1},
                                                            {"Score", 1200},
                                                            {"StarsWon", 3},
                                                            {"IsSynced", true}})},
                               {2, Record(t.userLevelData, {{"IsUnLocked", true}, {"LevelNo", 2}})}});
    Value gifts = Value::MakeDictionary(Type::Int32(), Type::Boolean(), {{12, true}, {15, false}});
    // The string under key 13 contains a two-byte and a three-byte UTF-8 character, so its length
    // in bytes, 10, differs from its 7 characters.
    return Value::MakeHashtable({
        {t.Key(1), true},
        {t.Key(2), false},
        {t.Key(5), levels},
        {t.Key(13), "fb-\xc3\xa9\xe4\xb8\xad-1"},
        {t.Key(20), "1.4.2"},
        {t.Key(23), gifts},
        {t.Key(30), 2},
        {t.Key(34), 250},
        {t.Key(37), -7},
        {t.Key(45), nullptr},
        {t.Key(51),
         Record(t.unlimitedLives, {{"EndTime", DateTime::FromTicks(637000000000000000LL, DateTimeKind::Utc)},
                                   {"DurationInHours", 6.5}})},
    });
}

// A table with string keys and a broad mix of values: all three date kinds, nulls inside lists,
// empty containers, and an enum both as a field and as a dictionary key. The limit tests depend on
// its shape: it must keep more than 20 entries, some string longer than 8 bytes and more than two
// levels of nesting.
Value StringTable(const GameTypes& t) {
    // The same list goes under two keys below. If both entries refer to one object, Dump writes
    // its contents once and then only its number.
    Value shared = Value::MakeList(Type::Int32(), {3, 5, 8});
    Value save = Record(
        t.saveData, {{"DailyDay", 4},
                     {"TodayEnter", true},
                     {"FreeIsget", Value::MakeList(Type::Boolean(), {true, false, false})},
                     {"TodayTask", Value::MakeList(Type::Int32())},
                     {"RandomProp", -1},
                     {"BallKey", Value::MakeList(Type::String(), {"ball_1", nullptr, "ball_7"})},
                     {"StoreDiamondDate", DateTime::FromTicks(638000000000000000LL, DateTimeKind::Local)}});
    Value packages = Value::MakeList(
        t.packageInfo, {Record(t.packageInfo, {{"<PackageId>k__BackingField", 4},
                                               {"<State>k__BackingField", Value::Enum(t.state, 2)},
                                               {"<Amount>k__BackingField", 30},
                                               {"<Name>k__BackingField", "pack"},
                                               {"<IsFree>k__BackingField", false},
                                               {"<Time>k__BackingField", "1700000000000"}}),
                        nullptr});
    Value prices =
        Value::MakeDictionary(Type::String(), t.priceData,
                              {{"coins_1", Record(t.priceData, {{"<RealPrice>k__BackingField", 0.99f},
                                                                {"<PriceString>k__BackingField", "$0.99"},
                                                                {"<ProductId>k__BackingField", "coins_1"},
                                                                {"<CurrencyCode>k__BackingField", "USD"}})}});
    Value inventory = Value::MakeDictionary(
        t.inventoryItemType, Type::Int32(),
        {{Value::Enum(t.inventoryItemType, 1), 500}, {Value::Enum(t.inventoryItemType, 9), 2}});
    Value tries =
        Record(t.tryCount, {{"tryMap", Value::MakeDictionary(Type::Int32(), Type::Int32(), {{7, 3}})}});
    return Value::MakeHashtable({
        {"dp_sessioncount", 12},
        {"dp_tenlivesab", false},
        {"Pass_VIP_data", DateTime::FromTicks(637500000000000000LL, DateTimeKind::Utc)},
        {"Task_data", DateTime::FromTicks(637400000000000000LL, DateTimeKind::Unspecified)},
        {"Sign_data", DateTime::FromTicks(637300000000000000LL, DateTimeKind::Local)},
        {"select_ball_name", "ball_3"},
        {"game_platform_id", ""},
        {"coin_add_block_index", shared},
        {"coin_add_block_index_copy", shared},
        {"save_data", save},
        {"dp_nick_name_data", Record(t.nameData, {{"Name", "Player"}, {"ChangeCount", 1}})},
        {"dp_buy_package_info", packages},
        {"dp_payment_packages", prices},
        {"dp_get_inventory", inventory},
        {"dp_key_ab_dictionary", Value::MakeDictionary(Type::String(), Type::Boolean())},
        {"dp_levelmovemap", Value::MakeDictionary(Type::String(), Type::Int32(), {{"12", -1}, {"40", 3}})},
        {"dp_transaction_set", Value::MakeList(Type::String())},
        {"dp_life_time_data",
         Record(t.lifeServerTimeData, {{"IsTimeEverRecieved", true}, {"ServerDiffSecond", -42}})},
        {"dp_leveltrycountdata", tries},
        {"ratio", 0.1},
        {"MuteSound", nullptr},
    });
}

// Kept small because the bit-flip test tries all eight bits of every byte of its stream. The last
// key holds quotes and a backslash, the characters that Quote has to escape.
Value OnceTable() {
    return Value::MakeHashtable({{"first_open", 1}, {"ab_test_2", 3}, {"tutorial \"quoted\" \\ name", 1}});
}

// Puts the fields at the ends of their ranges: the lowest 64-bit integer, and 255 and 0 for the
// byte. Each of the two nullable fields is given in one record and left out in the other.
Value Records(const GameTypes& t) {
    // The literals carry their types on purpose. A bare 255 would be an int and not a byte, and a
    // 32-bit 1 cannot be shifted by 40; 1 << 40 also needs more than 32 bits to store.
    return Value::MakeList(
        t.optionalValues,
        {Record(t.optionalValues, {{"Count", 5}, {"Big", INT64_MIN}, {"Small", std::uint8_t{255}}}),
         Record(t.optionalValues,
                {{"Flag", true}, {"Big", std::int64_t{1} << 40}, {"Small", std::uint8_t{0}}})});
}

}  // namespace

// A new Dumper for each call makes the numbers start at 1, so the dumps of two graphs can be
// compared as strings.
std::string Dump(const Value& value) {
    return Dumper().Of(value);
}

// Builds a new value on every call. The corpus generator calls this for each entry of kCaseNames,
// so a name added to that list needs a branch here.
Value BuildCase(const GameTypes& types, const std::string& name) {
    if (name == "enum_table")
        return EnumTable(types);
    if (name == "string_table")
        return StringTable(types);
    if (name == "once_table")
        return OnceTable();
    if (name == "records")
        return Records(types);
    // An unknown name throws, so a misspelt case stops the test and does not run it on an empty
    // value.
    throw std::invalid_argument("no case " + name);
}

// Binary mode and the stream buffer iterator keep every byte, including line ends and white space.
// A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content of an existing file. The folder must already exist, which is why the
// corpus generator creates it first.
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace serial_test
