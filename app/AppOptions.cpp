/*
 * Turns the argument list into an AppOptions in one pass, left to right. Options that take a value
 * fetch it through a small lambda which moves the loop index on, so the value is not read again as
 * an option. The first bad argument ends the parse with no result and a reason in error; a
 * repeated option keeps its last value.
 */
#include "app/AppOptions.h"

#include <charconv>

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Bound before value() moves i, so a still names the option in later messages and
        // comparisons.
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            // With i = 1 on "--frames" this returns args[2], and the loop's own ++i goes on to 3.
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            const std::string* v = value("a number");
            if (!v) {
                return std::nullopt;
            }
            long long n = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            // The end test refuses a part-read number: "12x" stops at the x with ec still clear. A
            // number too big for long long sets ec; 0 frames is allowed.
            if (ec != std::errc() || end != v->data() + v->size() || n < 0) {
                error = "--frames needs a non-negative number, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--level") {
            const std::string* v = value("a level number");
            if (!v) {
                return std::nullopt;
            }
            int n = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            if (ec != std::errc() || end != v->data() + v->size() || n < 1) {
                error = "--level needs a level number from 1, not \"" + *v + "\"";
                return std::nullopt;
            }
            o.level = n;
        } else if (a == "--scene") {
            const std::string* v = value("a scene name");
            if (!v) {
                return std::nullopt;
            }
            // DeveloperTools::RegisterScene tests the same name, so a new scene has to be added in
            // both places.
            if (*v != "example") {
                error = "--scene knows only \"example\", not \"" + *v + "\"";
                return std::nullopt;
            }
            o.scene = *v;
        } else if (a == "--data-dir" || a == "--assets" || a == "--screenshot") {
            const std::string* v = value("a path");
            if (!v) {
                return std::nullopt;
            }
            // An empty text stands for "not given" in these fields, so it cannot be taken as a
            // path.
            if (v->empty()) {
                error = a + " needs a path, not an empty text";
                return std::nullopt;
            }
            (a == "--data-dir" ? o.dataDir : a == "--assets" ? o.assetsDir : o.screenshot) = *v;
        } else {
            error = "unknown argument \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}

const char* AppOptions::Usage() {
    return "usage: game_app [--headless] [--frames N] [--data-dir DIR] [--assets DIR] [--screenshot "
           "out.png] [--level N] [--scene example]\n";
}
