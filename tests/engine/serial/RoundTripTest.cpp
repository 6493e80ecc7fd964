/*
 * Sends values through Writer and Reader in memory and checks what comes back. Values compare by
 * content, so the test for shared objects compares pointers instead. Other tests cover the size
 * cost of repeated records, the graphs the writer must refuse, and records whose stored fields
 * differ from the registered type. The type registry in GameTypes has to know each record and enum
 * type that is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Fixtures.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Writer.h"

namespace serial_test {
namespace {

// The function returns a value, so it cannot use the ASSERT macros, which return void. After a
// failure it hands back a null Value, and the caller's own comparison then fails too.
Value RoundTrip(const TypeRegistry& registry, const Value& v) {
    auto bytes = Writer().Write(v);
    // The message is evaluated only when the expectation fails, so error() is not called on a
    // successful result.
    EXPECT_TRUE(bytes) << bytes.error().message;
    if (!bytes)
        return Value();
    auto back = Reader(registry).Read(*bytes);
    EXPECT_TRUE(back) << back.error().ToString();
    return back ? *back : Value();
}

class SerialRoundTripTest : public ::testing::Test {
protected:
    GameTypes t;
};

// Every kind of value, boxed in a hash table slot and as the root itself where the stream allows it.
TEST_F(SerialRoundTripTest, TableOfValues) {
    // Several entries sit just past an encoding step. A string of 300 characters exceeds 127, the
    // most a single byte of a seven-bit length prefix can state, and 300 nulls exceed 255, the
    // longest run a one-byte null count can hold. The char cases take one, three and four bytes in
    // UTF-8.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"true", true},
        {"false", false},
        {"byte", std::uint8_t{200}},
        {"sbyte", Value::SByte(-100)},
        {"int16", Value::Int16(-30000)},
        {"uint16", Value::UInt16(60000)},
        {"int32 min", std::numeric_limits<std::int32_t>::min()},
        {"uint32", std::uint32_t{4000000000u}},
        {"int64", std::numeric_limits<std::int64_t>::max()},
        {"uint64", std::numeric_limits<std::uint64_t>::max()},
        {"single", 3.25f},
        {"single nan", std::numeric_limits<float>::quiet_NaN()},
        {"double", -0.0},
        {"char ascii", Char{'x'}},
        {"char 3 bytes", Char{0x4E2D}},
        {"char 4 bytes", Char{0x1F600}},
        {"decimal", Decimal{"12.50"}},
        {"timespan", TimeSpan{-36000000000LL}},
        {"date utc", DateTime::FromTicks(DateTime::kMaxTicks, DateTimeKind::Utc)},
        {"date local", DateTime::FromTicks(630000000000000000LL, DateTimeKind::Local)},
        {"date local ambiguous hour", DateTime{0xC000000000000001ULL}},
        {"empty string", ""},
        {"utf8 string", "caf\xc3\xa9 \xf0\x9f\x98\x80"},
        {"long string", std::string(300, 'a')},
        {"enum", t.Key(51)},
        {"struct", Value::MakeRecord(t.userLevelData)},
        {"class", Value::MakeRecord(t.lifeServerTimeData)},
        {"list of records with nulls",
         Value::MakeList(t.packageInfo, {nullptr, Value::MakeRecord(t.packageInfo), nullptr, nullptr})},
        {"list of 300 nulls", Value::MakeList(Type::String(), std::vector<Value>(300))},
        {"list of lists",
         Value::MakeList(Type::ListOf(Type::Int32()), {Value::MakeList(Type::Int32(), {1, 2})})},
        {"list of objects", Value::MakeList(Type::Object(), {1, "two", t.Key(3), nullptr})},
        {"empty dictionary", Value::MakeDictionary(Type::Int32(), Type::String())},
        {"dictionary of enums", Value::MakeDictionary(t.inventoryItemType, Type::Boolean(),
                                                      {{Value::Enum(t.inventoryItemType, 9), true}})},
        {"dictionary of structs",
         Value::MakeDictionary(Type::String(), t.nameData, {{"a", Value::MakeRecord(t.nameData)}})},
        {"dictionary with object values", Value::MakeDictionary(Type::String(), Type::Object(), {{"k", 5}})},
        {"int array", Value::MakeArray(Type::Int32(), {1, -1, 7})},
        {"string array", Value::MakeArray(Type::String(), {"a", nullptr})},
        {"record array", Value::MakeArray(t.priceData, {Value::MakeRecord(t.priceData), nullptr})},
        {"jagged array",
         Value::MakeArray(Type::ArrayOf(Type::Int32()), {Value::MakeArray(Type::Int32(), {4})})},
        {"nested table", Value::MakeHashtable({{"inner", Value::MakeHashtable({{"x", 1}})}})},
        {"null", nullptr},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        Value table = Value::MakeHashtable({{name, value}});
        Value back = RoundTrip(t.registry, table);
        ASSERT_TRUE(back.AsHashtable());
        // For the NaN entry this can hold only because Value equality does not follow the float
        // rule that NaN differs from itself.
        EXPECT_EQ(back, table);
        // The text is compared as well, so that a difference which equality passes over can still
        // show.
        EXPECT_EQ(Dump(back), Dump(table));
        // A null is allowed in a table slot but not as the root, where the writer refuses it.
        if (!value.IsNull()) {
            EXPECT_EQ(RoundTrip(t.registry, value), value);
        }
    }
}

TEST_F(SerialRoundTripTest, SharedObjectsStaySharedAndStringsAreCopied) {
    Value shared = Value::MakeList(Type::Int32(), {1});
    Value record = Value::MakeRecord(t.lifeServerTimeData);
    Value table = Value::MakeHashtable({{"a", shared}, {"b", shared}, {"c", record}, {"d", record}});
    Value back = RoundTrip(t.registry, table);
    const Hashtable& h = *back.AsHashtable();
    ASSERT_EQ(h.entries.size(), 4u);
    // These compare the pointers, not the contents: both slots must lead to one object after
    // reading, for lists and for class records alike.
    EXPECT_EQ(h.Find("a")->AsList(), h.Find("b")->AsList());
    EXPECT_EQ(h.Find("c")->AsRecord(), h.Find("d")->AsRecord());
    // The result must be a new graph and not a handle to the list that was written.
    EXPECT_NE(h.Find("a")->AsList(), shared.AsList());
}

TEST_F(SerialRoundTripTest, MetadataIsWrittenOncePerType) {
    std::vector<Value> items;
    // Each item is a separate record. One record repeated would be shared, and the size check
    // below would then measure references instead of records.
    for (int i = 0; i < 50; ++i)
        items.push_back(Value::MakeRecord(t.packageInfo));
    auto one = Writer().Write(Value::MakeList(t.packageInfo, {items[0]}));
    auto fifty = Writer().Write(Value::MakeList(t.packageInfo, items));
    ASSERT_TRUE(one && fifty);
    // Each further record costs its id, its metadata id and its values, not its member names again.
    EXPECT_LT(fifty->size() - one->size(), 49u * 60u);
    EXPECT_EQ(RoundTrip(t.registry, Value::MakeList(t.packageInfo, items)),
              Value::MakeList(t.packageInfo, items));
}

TEST_F(SerialRoundTripTest, WriterRefusesWhatTheStreamCannotHold) {
    Value selfList = Value::MakeList(Type::Object());
    // AsList gives access to the shared list itself, so this push makes the list an element of
    // itself.
    selfList.AsList()->items.push_back(selfList);
    Value badField = Value::MakeRecord(t.userLevelData);
    (*badField.AsRecord())["LevelNo"] = "not a number";
    // userLevelData is a struct type, so a null cannot stand in for its value, unlike a null in a
    // list of class records.
    Value nullInStruct = Value::MakeDictionary(Type::Int32(), t.userLevelData, {{1, nullptr}});
    Value wrongElement = Value::MakeList(Type::Int32(), {true});
    Value nullKey = Value::MakeHashtable({{nullptr, 1}});
    // The loop wraps the first list 100 times, giving 101 nested lists without a cycle, so only a
    // depth limit can refuse this one.
    Value deep = Value::MakeList(Type::Object());
    for (int i = 0; i < 100; ++i)
        deep = Value::MakeList(Type::Object(), {deep});
    const std::vector<std::pair<const char*, Value>> cases = {
        {"cycle", selfList},           {"field type", badField},
        {"null struct", nullInStruct}, {"element type", wrongElement},
        {"null key", nullKey},         {"depth", deep},
        {"null root", nullptr},
    };
    for (const auto& [name, value] : cases) {
        // The buffer starts with content so that the check below proves two things: a failed write
        // keeps what was there and leaves no partial output behind it.
        std::vector<std::uint8_t> out = {1, 2, 3};
        auto written = Writer().WriteTo(value, out);
        EXPECT_FALSE(written) << name;
        EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3})) << name;
    }
    // The copy held in cases points at the same list, so this one clear breaks the cycle for both.
    selfList.AsList()->items.clear();  // let the shared pointers go
}

TEST_F(SerialRoundTripTest, OlderRecordsMissingAFieldReadTheDefault) {
    // The same class, written by a build that had no DurationInHours yet.
    TypeRegistry older;
    // The name and library equal those of the current type, which is how the reader binds the
    // stored record to it although the field lists differ.
    auto oldType = older.RegisterRecord(t.unlimitedLives->name(), kGameLibrary, true,
                                        {{"EndTime", Type::DateTime()}, {"Retired", Type::Int32()}});
    Value old = Value::MakeRecord(oldType);
    (*old.AsRecord())["EndTime"] = DateTime::FromTicks(5);
    auto bytes = Writer().Write(Value::MakeHashtable({{"k", old}}));
    ASSERT_TRUE(bytes);
    auto back = Reader(t.registry).Read(*bytes);
    ASSERT_TRUE(back) << back.error().ToString();
    const Record* r = back->AsHashtable()->Find("k")->AsRecord();
    ASSERT_TRUE(r);
    // The record carries the type from the reader's registry, not the one it was written with.
    // EndTime is found in the stream, while DurationInHours is not and so becomes 0.0.
    EXPECT_EQ(r->type, t.unlimitedLives);
    EXPECT_EQ(r->fields[0], Value(DateTime::FromTicks(5)));
    EXPECT_EQ(r->fields[1], Value(0.0));  // the extra member of the old build is dropped
}

}  // namespace
}  // namespace serial_test
