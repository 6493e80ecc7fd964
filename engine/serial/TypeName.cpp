/*
 * Takes a type name apart by recursive descent over one forward-moving cursor. Each level reads a
 * plain name, then bracketed type arguments, then array suffixes, and leaves the cursor on the
 * first character it does not understand. The entry function accepts the result only if the cursor
 * reached the end of the text.
 */
#include "engine/serial/TypeName.h"

namespace engine::nrbf {

namespace {

class Parser {
public:
    Parser(std::string_view text, int maxDepth) : s_(text), maxDepth_(maxDepth) {}

    // For "A[[B, C]][]" the name is A, the nested call reads B, C is skipped as a library, and the
    // last pair adds one array rank. After a false return, `out` may be partly filled.
    bool Parse(TypeName& out, int depth) {
        if (depth > maxDepth_)
            return Fail("type name nests too deeply");
        std::size_t start = i_;
        while (i_ < s_.size() && s_[i_] != '[' && s_[i_] != ']' && s_[i_] != ',')
            ++i_;
        out.name = Trim(s_.substr(start, i_ - start));
        if (out.name.empty())
            return Fail("empty type name");
        // A single '[' is left for the array loop below.
        if (Peek("[[")) {
            ++i_;  // the outer bracket
            while (true) {
                if (!Eat('['))
                    return Fail("expected '[' before a type argument");
                TypeName arg;
                if (!Parse(arg, depth + 1))
                    return false;
                // An assembly name may follow the argument; it carries no brackets.
                if (Eat(',')) {
                    // Runs to a bracket and not to a comma, since a library name has commas of its
                    // own.
                    while (i_ < s_.size() && s_[i_] != ']' && s_[i_] != '[')
                        ++i_;
                }
                if (!Eat(']'))
                    return Fail("expected ']' after a type argument");
                out.arguments.push_back(std::move(arg));
                if (Eat(','))
                    continue;
                if (!Eat(']'))
                    return Fail("expected ']' after the type arguments");
                break;
            }
        }
        while (Peek("[")) {
            if (!Peek("[]"))
                return Fail("only single-dimension arrays are supported");
            i_ += 2;
            // The nesting limit also caps array suffixes: with 16, the seventeenth fails.
            if (++out.arrayRanks > maxDepth_)
                return Fail("too many array ranks");
        }
        return true;
    }

    bool AtEnd() const { return i_ == s_.size(); }
    const std::string& error() const { return error_; }

private:
    static std::string Trim(std::string_view v) {
        while (!v.empty() && v.front() == ' ')
            v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ')
            v.remove_suffix(1);
        return std::string(v);
    }
    bool Peek(std::string_view token) const { return s_.substr(i_, token.size()) == token; }
    // Skips spaces before comparing, and they stay skipped when the character does not match.
    bool Eat(char c) {
        while (i_ < s_.size() && s_[i_] == ' ')
            ++i_;
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool Fail(std::string message) {
        // The first message is kept.
        if (error_.empty())
            error_ = std::move(message);
        return false;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    int maxDepth_;
    std::string error_;
};

}  // namespace

Result<TypeName> ParseTypeName(std::string_view text, int maxDepth) {
    Parser parser(text, maxDepth);
    TypeName out;
    if (!parser.Parse(out, 0))
        return Error{"bad type name '" + std::string(text) + "': " + parser.error()};
    // A library after the outermost name ends up here: "System.Int32, mscorlib" stops at the comma
    // and is refused.
    if (!parser.AtEnd())
        return Error{"bad type name '" + std::string(text) + "': trailing text"};
    return out;
}

}  // namespace engine::nrbf
