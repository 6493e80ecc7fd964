/*
 * Supplies the singleton template's helpers that need no template: a labelled line on stderr and a
 * readable type name.
 */
#include "game/framework/utils/Singleton.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace game::singleton_detail {

void Console(ConsoleLevel level, std::string_view message) {
    const char* word = level == ConsoleLevel::Error     ? "Error"
                       : level == ConsoleLevel::Warning ? "Warning"
                                                        : "Log";
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", word, static_cast<int>(message.size()), message.data());
}

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace game::singleton_detail
