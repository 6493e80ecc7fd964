/*
 * Checks that a type name saved under an old namespace is rewritten to the current one and then
 * looked up in the type registry.
 */
#include "game/framework/utils/SerializationNamespaceConverter.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(SerializationNamespaceConverterTest, OldNamespaceBindsToTheCurrentType) {
    engine::nrbf::TypeRegistry registry;
    const auto current = registry.RegisterEnum("VellGames.Ostrel.ItemKind", "Game");
    const auto other = registry.RegisterEnum("Other.Kind", "Game");
    const SerializationNamespaceConverter converter(registry);

    // The assembly given here is not the registered one, yet the type is found through its
    // rewritten name.
    EXPECT_EQ(converter.BindToType("SornGames.Ilvo, Version=1.0", "SornGames.Ilvo.ItemKind"), current);
    EXPECT_EQ(converter.BindToType("Game", "VellGames.Ostrel.ItemKind"), current);
    EXPECT_EQ(converter.BindToType("Game", "Other.Kind"), other);
    // A name that is rewritten but not registered gives null, and so does a malformed one, without
    // an exception.
    EXPECT_EQ(converter.BindToType("Game", "SornGames.Ilvo.Missing"), nullptr);
    EXPECT_EQ(converter.BindToType("Game", "[[broken"), nullptr);

    // Each occurrence is replaced, including the one after the plus sign.
    EXPECT_EQ(SerializationNamespaceConverter::ReplaceNamespace("SornGames.Ilvo.A+SornGames.Ilvo.B"),
              "VellGames.Ostrel.A+VellGames.Ostrel.B");
    EXPECT_EQ(SerializationNamespaceConverter::ReplaceNamespace("Plain.Name"), "Plain.Name");
}

}  // namespace
}  // namespace game
