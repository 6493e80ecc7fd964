#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/serial/Binder.h"

namespace game {

// A fixed-length array field of a stored record ("T[]" in the save file, where a plain vector is a
// List`1). Used like a vector.
template <class T>
struct SerialArray : std::vector<T> {
    using std::vector<T>::vector;
    SerialArray() = default;
    SerialArray(std::vector<T> items) : std::vector<T>(std::move(items)) {}  // NOLINT: a vector is an array
};

}  // namespace game

namespace engine::nrbf {

template <class T>
struct Codec<game::SerialArray<T>> {
    static TypePtr TypeOf(const Binder& b) { return Type::ArrayOf(Codec<T>::TypeOf(b)); }
    static Value To(const Binder& b, const game::SerialArray<T>& v) {
        std::vector<Value> items;
        items.reserve(v.size());
        for (const auto& x : v)
            items.push_back(Codec<T>::To(b, x));
        return Value::MakeArray(Codec<T>::TypeOf(b), std::move(items));
    }
    static std::optional<Error> From(const Binder& b, const Value& v, game::SerialArray<T>& out) {
        out.clear();
        if (v.IsNull())
            return std::nullopt;
        const Array* array = v.AsArray();
        if (!array)
            return Error{"holds " + Describe(v) + ", expected " + TypeOf(b)->name()};
        out.reserve(array->items.size());
        for (std::size_t i = 0; i < array->items.size(); ++i) {
            T x{};
            if (auto error = Codec<T>::From(b, array->items[i], x)) {
                return Error{"[" + std::to_string(i) + "] " + error->message};
            }
            out.push_back(std::move(x));
        }
        return std::nullopt;
    }
};

}  // namespace engine::nrbf
