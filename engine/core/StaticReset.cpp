#include "engine/core/StaticReset.h"
#include "engine/core/ExceptionText.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

struct Entry {
    int layer;
    std::string name;
    StaticReset::Resetter reset;
};

// Filled during static initialisation (and by state made on first use, on the main thread); a
// function-local static so it exists before any source file's registration runs.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

bool StaticReset::Register(int layer, std::string name, Resetter reset) {
    Entries().push_back({layer, std::move(name), std::move(reset)});
    return true;
}

void StaticReset::ResetAll() {
    // A copy: a resetter may make something that registers itself on first use.
    std::vector<Entry> order = Entries();
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry& a, const Entry& b) { return a.layer > b.layer; });
    std::string failures;
    for (const Entry& e : order) {
        try {
            e.reset();
        } catch (...) {
            failures += "\n  " + e.name + ": " + CurrentExceptionText();
        }
    }
    if (!failures.empty()) {
        throw std::runtime_error("StaticReset: resetting failed for" + failures);
    }
}

}  // namespace engine
