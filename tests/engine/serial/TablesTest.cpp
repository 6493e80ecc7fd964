/*
 * Checks the helpers that store whole tables keyed by strings or by one enum type. Each table is
 * written to bytes and read back through a Reader, and the refusals show that key type and root
 * shape are part of the contract.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/serial/Tables.h"

namespace serial_test {
namespace {

class SerialTablesTest : public ::testing::Test {
protected:
    GameTypes t;
};

TEST_F(SerialTablesTest, StringTableRoundTripsAndIsDeterministic) {
    StringTable table{
        {"first_open", 1}, {"ab_test_2", 3}, {"name", "x"}, {"list", Value::MakeList(Type::Int32(), {1})}};
    auto bytes = WriteStringTable(table);
    ASSERT_TRUE(bytes);
    // Compares the bytes of two writes, so the order of entries must not vary between calls.
    EXPECT_EQ(*WriteStringTable(table), *bytes);
    auto back = ReadStringTable(*bytes, Reader(t.registry));
    ASSERT_TRUE(back) << back.error().ToString();
    EXPECT_EQ(*back, table);
    EXPECT_TRUE(ReadStringTable(*WriteStringTable({}), Reader(t.registry))->empty());
}

TEST_F(SerialTablesTest, EnumTableRoundTrips) {
    // Keys are bare numbers here; the enum type is passed separately to both calls. The null under
    // 45 must survive as an entry.
    EnumTable table{{1, true}, {20, "1.4.2"}, {37, 9}, {45, nullptr}};
    auto bytes = WriteEnumTable(t.dataStoreKey, table);
    ASSERT_TRUE(bytes);
    auto back = ReadEnumTable(*bytes, Reader(t.registry), t.dataStoreKey);
    ASSERT_TRUE(back) << back.error().ToString();
    EXPECT_EQ(*back, table);
}

TEST_F(SerialTablesTest, WrongShapesAreErrors) {
    Reader reader(t.registry);
    auto enumBytes = WriteEnumTable(t.dataStoreKey, {{1, true}});
    auto stringBytes = WriteStringTable({{"k", 1}});
    auto listBytes = Writer().Write(Value::MakeList(Type::Int32()));
    auto otherEnum = WriteEnumTable(t.state, {{1, true}});
    // All the writes must succeed first, so that the failures below come from reading.
    ASSERT_TRUE(enumBytes && stringBytes && listBytes && otherEnum);
    EXPECT_FALSE(ReadStringTable(*enumBytes, reader));
    EXPECT_FALSE(ReadStringTable(*listBytes, reader));
    EXPECT_FALSE(ReadEnumTable(*stringBytes, reader, t.dataStoreKey));
    // The number 1 matches, but it belongs to another enum type, and that alone is refused.
    EXPECT_FALSE(ReadEnumTable(*otherEnum, reader, t.dataStoreKey));
    EXPECT_FALSE(ReadEnumTable(*enumBytes, reader, Type::Int32()));
    // The key type is checked even when the table is empty.
    EXPECT_FALSE(WriteEnumTable(Type::String(), {}));
}

}  // namespace
}  // namespace serial_test
