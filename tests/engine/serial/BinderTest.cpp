/*
 * Checks that C++ structs described field by field to a Binder can become Values, pass through the
 * binary Writer and Reader, and come back equal. The fixture binds an enum and two records once,
 * and the tests share those bindings. One test makes the full round trip, one looks at the types
 * derived from the C++ members, and one feeds in null or mismatched values.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/serial/Binder.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Writer.h"

namespace serial_test {
namespace {

enum class Kind { Coin = 1, Hammer = 9 };

struct Name {
    std::string name;
    int changeCount = 0;
    std::optional<std::string> avatar;
};

struct Progress {
    std::vector<bool> claimed;
    std::map<int, Name> names;
    std::map<Kind, int> inventory;
    std::optional<int> bonus;
    DateTime when;
    double hours = 6;
    Value anything;
};

class SerialBinderTest : public ::testing::Test {
protected:
    SerialBinderTest() : binder(registry) {
        // Kind and Name are bound first, so both are registered by the time the fields of Progress
        // refer to them.
        binder.BindEnum<Kind>("Game.Kind", kGameLibrary);
        binder.BindRecord<Name>("Game.Name", kGameLibrary, true)
            .Field("Name", &Name::name)
            .Field("ChangeCount", &Name::changeCount)
            .Field("Avatar", &Name::avatar)
            .Done();
        binder.BindRecord<Progress>("Progress", kGameLibrary, false)
            .Field("Claimed", &Progress::claimed)
            .Field("Names", &Progress::names)
            .Field("Inventory", &Progress::inventory)
            .Field("Bonus", &Progress::bonus)
            .Field("When", &Progress::when)
            .Field("Hours", &Progress::hours)
            .Field("Anything", &Progress::anything)
            .Done();
    }

    // Must stay above binder: members are built in declaration order, and binder's constructor is
    // given the registry.
    TypeRegistry registry;
    Binder binder;
};

TEST_F(SerialBinderTest, StructsGoThroughTheStreamAndBack) {
    Progress p;
    p.claimed = {true, false};
    // One entry without an avatar and one with it, so both states of the optional string go
    // through the stream.
    p.names[3] = Name{"Ann", 2, std::nullopt};
    p.names[4] = Name{"Bo", 0, "face_1"};
    p.inventory[Kind::Hammer] = 5;
    p.bonus = 7;
    p.when = DateTime::FromTicks(123, DateTimeKind::Utc);
    p.anything = Value("free");
    auto bytes = Writer().Write(binder.ToValue(p));
    ASSERT_TRUE(bytes) << bytes.error().message;
    // The reader is given the registry but not the binder, so it yields a generic Value; FromValue
    // then turns that into the struct.
    auto value = Reader(registry).Read(*bytes);
    ASSERT_TRUE(value) << value.error().ToString();
    auto back = binder.FromValue<Progress>(*value);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(back->claimed, p.claimed);
    EXPECT_EQ(back->names.at(3).name, "Ann");
    EXPECT_FALSE(back->names.at(3).avatar.has_value());
    EXPECT_EQ(back->names.at(4).avatar, "face_1");
    EXPECT_EQ(back->inventory.at(Kind::Hammer), 5);
    EXPECT_EQ(back->bonus, 7);
    EXPECT_EQ(back->when, p.when);
    EXPECT_EQ(back->hours, 6);
    EXPECT_EQ(back->anything, Value("free"));
}

TEST_F(SerialBinderTest, TypesFollowTheFieldTypes) {
    auto type = binder.TypeOf<Progress>();
    ASSERT_EQ(type->fields().size(), 7u);
    // Indexes follow the order of the Field calls: 0 is Claimed, 3 is Bonus, 6 is Anything.
    EXPECT_EQ(type->fields()[0].type->name(), Type::ListOf(Type::Boolean())->name());
    EXPECT_EQ(type->fields()[3].type->kind(), TypeKind::Nullable);
    EXPECT_EQ(type->fields()[6].type->kind(), TypeKind::Object);
    // An optional string is typed as a plain String, while the optional int above becomes a
    // Nullable.
    EXPECT_EQ(binder.TypeOf<Name>()->fields()[2].type->kind(), TypeKind::String);
    EXPECT_EQ(registry.Find("Game.Kind"), binder.TypeOf<Kind>());
}

TEST_F(SerialBinderTest, NullsReadAsEmptyAndMismatchesAreErrors) {
    // No field is set on this record, yet reading it succeeds: a null list becomes an empty vector
    // and a null Bonus an empty optional.
    Value v = Value::MakeRecord(binder.TypeOf<Progress>());
    auto empty = binder.FromValue<Progress>(v);  // lists, maps and the name table are null
    ASSERT_TRUE(empty) << empty.error().message;
    EXPECT_TRUE(empty->claimed.empty());
    EXPECT_FALSE(empty->bonus.has_value());

    (*v.AsRecord())["Claimed"] = Value::MakeList(Type::Int32(), {1});
    // Claimed expects a list of booleans, so a list of Int32 fails the whole record, and the
    // message names the field.
    auto wrong = binder.FromValue<Progress>(v);
    ASSERT_FALSE(wrong);
    EXPECT_NE(wrong.error().message.find("Claimed"), std::string::npos) << wrong.error().message;
    EXPECT_FALSE(binder.FromValue<Name>(Value(5)));
    // The number 1 would be a valid Coin, but the value carries another enum's type and is refused
    // for that.
    EXPECT_FALSE(binder.FromValue<Kind>(Value::Enum(Type::Enum("Other", kGameLibrary), 1)));
}

}  // namespace
}  // namespace serial_test
