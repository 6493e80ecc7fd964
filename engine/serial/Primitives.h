#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::nrbf {

// The stream's primitive type codes (their numbers are what the stream stores).
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

bool IsValidPrimitive(std::uint8_t code);
// "Int32" for PrimitiveType::Int32; the system type is "System." + this.
std::string_view PrimitiveName(PrimitiveType type);

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A date as the platform stores it: 62 bits of 100 ns ticks since 0001-01-01 and two kind bits on top.
// The raw word is kept as read so that a local date written elsewhere comes back bit for bit.
struct DateTime {
    std::uint64_t raw = 0;

    static constexpr std::int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFLL;
    static constexpr std::int64_t kMaxTicks = 3155378975999999999LL;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kTicksPerSecond = 10'000'000LL;
    static constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) {
        return DateTime{static_cast<std::uint64_t>(ticks & kTicksMask) |
                        (static_cast<std::uint64_t>(kind) << 62)};
    }
    std::int64_t Ticks() const { return static_cast<std::int64_t>(raw & kTicksMask); }
    // The top bits 11 also mean local (a local time in the repeated hour of a clock change).
    DateTimeKind Kind() const {
        auto bits = raw >> 62;
        return bits == 0 ? DateTimeKind::Unspecified : bits == 1 ? DateTimeKind::Utc : DateTimeKind::Local;
    }
    bool operator==(const DateTime&) const = default;
};

struct TimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};

// One UTF-16 code unit's worth of text as the stream stores a char (UTF-8 encoded, one code point).
struct Char {
    char32_t code = 0;
    bool operator==(const Char&) const = default;
};

// A decimal is stored as its invariant text ("12.50"); kept as text.
struct Decimal {
    std::string text;
    bool operator==(const Decimal&) const = default;
};

}  // namespace engine::nrbf
