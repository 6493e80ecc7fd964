/*
 * Checks that resetters run from the highest layer number down, that values handed to Keep return
 * to what they held at registration, and that one throwing resetter neither stops the others nor
 * goes unreported. Registration happens during static initialisation, and the callbacks append to
 * one shared vector, so each test clears it before calling ResetAll.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/StaticReset.h"

using engine::StaticReset;

namespace {

std::vector<std::string> order;
int counter = 7;
std::string label = "initial";
const bool kept = StaticReset::Keep(1, "test values", counter, label);
// Registered as 0, 3, 1, so neither this order nor its reverse gives the expected 3, 1, 0.
const bool low = StaticReset::Register(0, "low", [] { order.push_back("low"); });
const bool high = StaticReset::Register(3, "high", [] { order.push_back("high"); });
const bool middle = StaticReset::Register(1, "middle", [] { order.push_back("middle"); });

TEST(StaticResetTest, HigherLayersGoFirstAndKeptValuesComeBack) {
    order.clear();
    counter = 99;
    label = "changed";
    StaticReset::ResetAll();
    EXPECT_EQ(order, (std::vector<std::string>{"high", "middle", "low"}));
    EXPECT_EQ(counter, 7);
    EXPECT_EQ(label, "initial");
}

TEST(StaticResetTest, AFailingResetterDoesNotStopTheOthersAndIsNamed) {
    // The resetter stays registered after this test, so the flag limits its throwing to the call
    // below.
    static bool armed = false;
    [[maybe_unused]] static const bool failing = StaticReset::Register(2, "flaky cache", [] {
        if (armed) {
            throw std::runtime_error("cannot let go");
        }
    });
    armed = true;
    order.clear();
    try {
        StaticReset::ResetAll();
        ADD_FAILURE() << "the failure was not thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("flaky cache: cannot let go"), std::string::npos) << e.what();
    }
    armed = false;
    // Layer 2 sits between high and middle, so middle and low ran after the throw.
    EXPECT_EQ(order, (std::vector<std::string>{"high", "middle", "low"}));
}

}  // namespace
