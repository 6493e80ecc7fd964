/*
 * Formats numbers through ICU, falling back to plain decimal text when ICU reports an error. Each
 * call turns the culture tag into a locale, formats with it and passes the result together with
 * the status to Finish, which produces the UTF-8 string. Nothing is kept between calls.
 */
#include "engine/locale/CultureNumberFormat.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

namespace number = icu::number;

// Takes a language tag with hyphens, such as "pt-BR". A tag that ICU rejects gives the root
// locale, so callers need no error path of their own.
icu::Locale LocaleOf(std::string_view culture) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(
        icu::StringPiece(culture.data(), static_cast<int32_t>(culture.size())), status);
    if (U_FAILURE(status) || locale.isBogus()) {
        return icu::Locale::getRoot();
    }
    return locale;
}

// The formatted text, or `fallback` when ICU fails.
std::string Finish(number::FormattedNumber&& formatted, UErrorCode status, std::string fallback) {
    // The status still carries an error from the formatting call; toString can then add one of its
    // own, hence the second test.
    if (U_FAILURE(status)) {
        return fallback;
    }
    const icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status)) {
        return fallback;
    }
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

std::string CultureNumberFormat::FormatSigned(int64_t value, std::string_view culture) {
    UErrorCode status = U_ZERO_ERROR;
    auto formatted = number::NumberFormatter::withLocale(LocaleOf(culture)).formatInt(value, status);
    return Finish(std::move(formatted), status, std::to_string(value));
}

std::string CultureNumberFormat::FormatUnsigned(uint64_t value, std::string_view culture) {
    // ICU's integer entry point is signed; the decimal text carries the full unsigned range.
    const std::string digits = std::to_string(value);
    UErrorCode status = U_ZERO_ERROR;
    auto formatted =
        number::NumberFormatter::withLocale(LocaleOf(culture))
            .formatDecimal(icu::StringPiece(digits.data(), static_cast<int32_t>(digits.size())), status);
    return Finish(std::move(formatted), status, digits);
}

std::string CultureNumberFormat::FormatNumber(double value, std::string_view culture, int maxFractionDigits) {
    // Brings odd arguments into range: -2 becomes 0 and 40 becomes 15.
    maxFractionDigits = std::clamp(maxFractionDigits, 0, 15);
    UErrorCode status = U_ZERO_ERROR;
    // ICU rounds half to even by default, so 2.0625 with three digits becomes 2.062 in "en".
    auto formatted = number::NumberFormatter::withLocale(LocaleOf(culture))
                         .precision(number::Precision::maxFraction(maxFractionDigits))
                         .formatDouble(value, status);
    return Finish(std::move(formatted), status, std::to_string(value));
}

}  // namespace engine
