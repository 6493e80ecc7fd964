/*
 * Collects a command's typed parameters and writes the command as one JSON object. The AddParam
 * overloads wrap their value with a type tag and go through Add, which owns the duplicate check;
 * ToJSONString later picks the field to write by that tag. Parameters have to be added before the
 * batch is serialised.
 */
#include "game/framework/net/Command.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "game/framework/net/WireJson.h"

namespace game {

namespace {

// T is deduced from the field and the value together, so a mismatched pair does not compile. The
// kind is not checked that way and must name the same field.
template <class T>
CommandValue Wrap(std::int32_t kind, T CommandValue::*field, T value) {
    CommandValue v;
    v.type = kind;
    v.*field = std::move(value);
    return v;
}

}  // namespace

void Command::AddParam(const std::string& key, const std::string& value) {
    Add(key, Wrap(CommandValue::kString, &CommandValue::valueString, value));
}

void Command::AddParam(const std::string& key, int value) {
    Add(key, Wrap(CommandValue::kInt, &CommandValue::valueInt, value));
}

void Command::AddParam(const std::string& key, float value) {
    Add(key, Wrap(CommandValue::kFloat, &CommandValue::valueFloat, value));
}

void Command::AddParam(const std::string& key, bool value) {
    Add(key, Wrap(CommandValue::kBool, &CommandValue::valueBool, value));
}

void Command::AddJsonParam(const std::string& key, engine::Json value) {
    Add(key, Wrap(CommandValue::kJson, &CommandValue::valueJson, std::move(value)));
}

void Command::Add(const std::string& key, CommandValue value) {
    if (!Parameters) {
        Parameters.emplace();
    }
    // A failed emplace leaves the map as it was, so the first value stays when this throws.
    if (!Parameters->emplace(key, std::move(value)).second) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    }
}

std::string Command::ClassName() const {
    // Gives the dynamic type, since Command has virtual methods.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::", so "game::Foo" becomes "Foo".
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Type "inbox", id 3 and an int a = 1 give {"cmd":"inbox","id":3,"params":{"a":1}}. Without
// parameters the "params" member is missing.
std::string Command::ToJSONString() const {
    std::string out = "{\"cmd\":";
    WireJson::AppendQuoted(out, CommandType);
    out += ",\"id\":";
    out += std::to_string(OrderNoId);
    if (Parameters) {
        out += ",\"params\":{";
        bool first = true;
        for (const auto& [key, value] : *Parameters) {
            // Built before the comma and key are written, so a skipped value leaves no trace in
            // the output.
            std::string text;
            switch (value.type) {
                case CommandValue::kString:
                    WireJson::AppendQuoted(text, value.valueString);
                    break;
                case CommandValue::kInt:
                    text = std::to_string(value.valueInt);
                    break;
                case CommandValue::kFloat:
                    text = WireJson::FloatText(value.valueFloat);
                    break;
                case CommandValue::kBool:
                    text = value.valueBool ? "true" : "false";
                    break;
                case CommandValue::kJson:
                    WireJson::AppendNode(text, value.valueJson);
                    break;
                default:
                    continue;  // an empty value is left out
            }
            if (!first) {
                out += ',';
            }
            first = false;
            WireJson::AppendQuoted(out, key);
            out += ':';
            out += text;
        }
        out += '}';
    }
    out += '}';
    return out;
}

}  // namespace game
