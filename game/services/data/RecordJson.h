/*
 * Builds typed records from JSON by recursion, with the branch for each field picked at compile
 * time from its C++ type. Parse makes the document tree and starts ReadValue at the root;
 * ReadValue calls itself for list items and for the fields that a record's Fields names. On a
 * failure the innermost call notes the problem, and each caller adds its own step to the front of
 * the path on the way out. Parse then joins both into one message and drops the half-filled
 * record.
 */
#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/serial/Json.h"

namespace game {

// Reads JSON into records that list their fields (a static Fields(visitor) giving each field's name
// and member pointer): members are matched to fields by name, an absent member leaves the field as it
// starts, an unknown member is ignored, and a member of the wrong kind fails the whole read with its
// path ("daily_prize_data[2].rewards[0].amount: not a whole number").
class RecordJson {
public:
    template <class T>
    static std::optional<T> Parse(std::string_view text, std::string* error = nullptr) {
        auto json = engine::TryParseJson(text);
        if (!json) {
            if (error)
                *error = "not JSON";
            return std::nullopt;
        }
        T out{};
        std::string problem;
        std::string path;
        if (!json->is_object()) {
            problem = "the root is not an object";
        } else {
            // The result can be ignored because each failing branch fills problem, which is tested
            // next.
            ReadValue(*json, out, problem, path);
        }
        if (!problem.empty()) {
            // Each field step begins with a dot, so a path that starts at a field of the root has
            // one too many.
            if (!path.empty() && path.front() == '.')
                path.erase(0, 1);
            if (error)
                *error = path.empty() ? problem : path + ": " + problem;
            return std::nullopt;
        }
        return out;
    }

    template <class T>
    static bool ReadValue(const engine::Json& j, T& out, std::string& problem, std::string& path) {
        // Has to come before the integral branch, because bool is an integral type as well and
        // would otherwise be read as a number.
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean())
                return Fail(problem, "not true or false");
            out = j.get<bool>();
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            if (j.is_number_integer()) {
                // Unsigned values are compared as unsigned: one above the signed 64-bit maximum
                // would turn negative in the other comparison and could pass as in range.
                if (j.is_number_unsigned()
                        ? j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                        : (j.get<std::int64_t>() < std::numeric_limits<T>::min() ||
                           j.get<std::int64_t>() > std::numeric_limits<T>::max())) {
                    return Fail(problem, "out of range");
                }
                out = static_cast<T>(j.get<std::int64_t>());
                return true;
            }
            if (j.is_number_float()) {
                const double d = j.get<double>();
                // Accepts whole values written as fractions or with an exponent, such as 3.0 or
                // 1e3. 2.5 falls through to the failure below.
                if (d == std::floor(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                    d <= static_cast<double>(std::numeric_limits<T>::max())) {
                    out = static_cast<T>(d);
                    return true;
                }
            }
            return Fail(problem, "not a whole number");
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number())
                return Fail(problem, "not a number");
            out = static_cast<T>(j.get<double>());
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (j.is_null()) {
                out.clear();
                return true;
            }
            if (!j.is_string())
                return Fail(problem, "not a text");
            out = j.get<std::string>();
            return true;
        } else if constexpr (IsVectorBase<T>::value) {
            out.clear();
            if (j.is_null())
                return true;
            if (!j.is_array())
                return Fail(problem, "not a list");
            out.reserve(j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                typename T::value_type item{};
                if (!ReadValue(j[i], item, problem, path)) {
                    // The path grows from the inside out: ".amount" becomes "[0].amount" here,
                    // then ".rewards[0].amount" in the record that holds the list.
                    path = "[" + std::to_string(i) + "]" + path;
                    return false;
                }
                out.push_back(std::move(item));
            }
            return true;
        } else {
            // Starts from the defaults, so a null object and absent members leave the start values
            // of T in place.
            out = T{};
            if (j.is_null())
                return true;
            if (!j.is_object())
                return Fail(problem, "not an object");
            bool ok = true;
            T::Fields([&](const char* name, auto member) {
                // Fields visits the whole list and cannot be stopped, so after a failure the
                // remaining visits do nothing and the first problem and its path are kept.
                if (!ok)
                    return;
                auto it = j.find(name);
                if (it == j.end())
                    return;
                if (!ReadValue(*it, out.*member, problem, path)) {
                    path = std::string(".") + name + path;
                    ok = false;
                }
            });
            return ok;
        }
    }

private:
    // True for std::vector and for types publicly derived from it, since a pointer to such a type
    // converts to a vector pointer and picks the first overload. The Test functions need no body
    // because they appear only inside decltype.
    template <class T>
    struct IsVectorBase {
        template <class E>
        static std::true_type Test(const std::vector<E>*);
        static std::false_type Test(...);
        static constexpr bool value = decltype(Test(static_cast<const T*>(nullptr)))::value;
    };

    static bool Fail(std::string& problem, const char* what) {
        problem = what;
        return false;
    }
};

}  // namespace game
