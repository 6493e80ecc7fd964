/*
 * Turns a styled string into measured lines of text runs. Parse strips the tags it knows and
 * yields spans of one colour and style, Atomize cuts the spans into words, spaces and newlines,
 * and Build packs these into lines, then merges and measures them as runs. Fonts are needed only
 * in Build, so ParseColor and StripTags work without them. Truncate shortens a finished layout and
 * recomputes its size.
 */
#include "engine/render/TextLayout.h"
#include "engine/text/HexDigit.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {

// Anchor values are read row by row, three to a row: the remainder is the column and the quotient
// the row, so value 5 gives 1 here and 0.5 from AnchorY.
float AnchorX(TextAnchor a) {
    switch (static_cast<int>(a) % 3) {
        case 0:
            return 0.f;
        case 1:
            return 0.5f;
        default:
            return 1.f;
    }
}

float AnchorY(TextAnchor a) {
    switch (static_cast<int>(a) / 3) {
        case 0:
            return 0.f;
        case 1:
            return 0.5f;
        default:
            return 1.f;
    }
}

namespace {

struct Span {
    std::string text;
    Color color;
    FontStyle style;
};

// Splits rich text into spans of one colour and style.
std::vector<Span> Parse(const std::string& text, bool rich, Color base, FontStyle baseStyle) {
    std::vector<Span> spans;
    if (!rich) {
        spans.push_back({text, base, baseStyle});
        return spans;
    }
    // The base colour at the bottom is never popped, so colors.back() is valid even after a
    // surplus closing tag.
    std::vector<Color> colors{base};
    // Bold tags nest by depth: bold ends when as many closing tags have come as opening ones, and
    // a surplus closing tag is ignored.
    int bold = 0;
    std::string current;
    // Must run before a tag changes colour or weight, so the text gathered so far keeps the old
    // look.
    auto flush = [&] {
        if (!current.empty()) {
            spans.push_back({current, colors.back(), bold > 0 ? FontStyle::Bold : baseStyle});
            current.clear();
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t end = text.find('>', i + 1);
            if (end != std::string::npos) {
                const std::string_view tag(text.data() + i + 1, end - i - 1);
                bool known = true;
                if (tag.rfind("color=", 0) == 0) {
                    std::string_view v = tag.substr(6);
                    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
                        v = v.substr(1, v.size() - 2);
                    }
                    if (auto c = TextLayout::ParseColor(v)) {
                        flush();
                        colors.push_back(*c);
                    } else {
                        known = false;
                    }
                } else if (tag == "/color") {
                    flush();
                    if (colors.size() > 1) {
                        colors.pop_back();
                    }
                } else if (tag == "b") {
                    flush();
                    ++bold;
                } else if (tag == "/b") {
                    flush();
                    bold = std::max(0, bold - 1);
                } else {
                    known = false;
                }
                if (known) {
                    i = end + 1;
                    continue;
                }
            }
        }
        // An unknown or unclosed tag loses nothing: its opening bracket is added as text and
        // scanning goes on from the next character, so a known tag that starts further inside is
        // still found.
        current += text[i++];
    }
    flush();
    return spans;
}

// The smallest piece Build places. An atom has one look, so a word whose colour changes midway
// becomes neighbouring Word atoms with no Space between.
struct Atom {
    std::string text;
    Color color;
    FontStyle style;
    enum Kind { Word, Space, Newline } kind;
};

std::vector<Atom> Atomize(const std::vector<Span>& spans) {
    std::vector<Atom> atoms;
    for (const Span& s : spans) {
        std::string word;
        auto flush = [&] {
            if (!word.empty()) {
                atoms.push_back({word, s.color, s.style, Atom::Word});
                word.clear();
            }
        };
        for (char c : s.text) {
            if (c == '\n') {
                flush();
                atoms.push_back({"", s.color, s.style, Atom::Newline});
            } else if (c == ' ' || c == '\t') {
                flush();
                atoms.push_back({" ", s.color, s.style, Atom::Space});
            } else if (c != '\r') {
                // Leaving out '\r' makes a "\r\n" pair one newline.
                word += c;
            }
        }
        flush();
    }
    return atoms;
}

// Byte length of the UTF-8 sequence starting with c (1 for a stray byte).
std::size_t Utf8Length(unsigned char c) {
    // Bytes from 0xF8 up fall to the next test and count as 1, as does a continuation byte such as
    // 0x80; 0xE2 gives 3.
    if (c >= 0xF0 && c < 0xF8)
        return 4;
    if (c >= 0xE0)
        return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0)
        return 2;
    return 1;
}

}  // namespace

std::optional<Color> TextLayout::ParseColor(std::string_view v) {
    if (!v.empty() && v.front() == '#') {
        const std::string_view h = v.substr(1);
        for (char c : h) {
            if (HexDigitValue(c) < 0) {
                return std::nullopt;
            }
        }
        auto byte = [&](std::size_t at) {
            return std::uint8_t(HexDigitValue(h[at]) * 16 + HexDigitValue(h[at + 1]));
        };
        // Times 17 repeats the digit: 8 becomes 0x88, which is 136, and F becomes 255.
        if (h.size() == 3) {
            return Color::FromBytes(std::uint8_t(HexDigitValue(h[0]) * 17),
                                    std::uint8_t(HexDigitValue(h[1]) * 17),
                                    std::uint8_t(HexDigitValue(h[2]) * 17));
        }
        if (h.size() == 6) {
            return Color::FromBytes(byte(0), byte(2), byte(4));
        }
        if (h.size() == 8) {
            return Color::FromBytes(byte(0), byte(2), byte(4), byte(6));
        }
        return std::nullopt;
    }
    std::string name(v);
    // The lambda takes unsigned char because std::tolower is undefined for most negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (name == "red")
        return Color::red();
    if (name == "green")
        return Color::green();
    if (name == "blue")
        return Color::blue();
    if (name == "white")
        return Color::white();
    if (name == "black")
        return Color::black();
    if (name == "yellow")
        return Color::yellow();
    if (name == "orange")
        return Color::FromBytes(255, 165, 0);
    return std::nullopt;
}

void TextLayout::Truncate(std::size_t count) {
    count = std::max<std::size_t>(1, count);
    if (lines_.size() <= count) {
        return;
    }
    lines_.resize(count);
    // The widest line may have been cut, so the width is taken afresh from those left.
    width_ = 0.f;
    for (const TextLine& l : lines_) {
        width_ = std::max(width_, l.width);
    }
    height_ = lineHeight_ * float(lines_.size());
}

// Uses the same parser as Build, so unknown tags stay in the result as text; colours and styles
// are dropped.
std::string TextLayout::StripTags(const std::string& text) {
    std::string out;
    for (const Span& s : Parse(text, true, Color::white(), FontStyle::Normal)) {
        out += s.text;
    }
    return out;
}

TextLayout TextLayout::Build(FontLibrary& fonts, const TextLayoutSettings& st) {
    TextLayout layout;
    layout.pixelSize_ = std::max(1, st.pixelSize);
    const int px = layout.pixelSize_;
    // A spacing of zero or less counts as normal spacing.
    layout.lineHeight_ = fonts.LineSkip(st.style, px) * (st.lineSpacing > 0.f ? st.lineSpacing : 1.f);
    const std::vector<Atom> atoms = Atomize(Parse(st.text, st.richText, st.color, st.style));
    const bool wrap = st.wrapWidth > 0.f;

    // Holds pointers into atoms, which stays unchanged, and into owned. Starting with one line
    // gives even empty text the height of one line.
    std::vector<std::vector<const Atom*>> lineAtoms(1);
    float lineWidth = 0.f;
    auto width = [&](const Atom& a) { return float(fonts.MeasureWidth(a.style, px, a.text)); };

    // Words glued across colour changes break together: gather each run of Word atoms.
    std::size_t i = 0;
    // Pieces of split words live here; unique_ptr keeps their addresses fixed while the vector
    // grows.
    std::vector<std::unique_ptr<Atom>> owned;
    while (i < atoms.size()) {
        const Atom& a = atoms[i];
        if (a.kind == Atom::Newline) {
            // Each newline opens a line, so two in a row leave an empty line between.
            lineAtoms.emplace_back();
            lineWidth = 0.f;
            ++i;
            continue;
        }
        // With wrapping on, spaces straight after a newline are dropped too, while the first line
        // keeps its indent.
        if (a.kind == Atom::Space) {
            // No leading spaces on a wrapped line.
            if (!(wrap && lineAtoms.back().empty() && lineAtoms.size() > 1)) {
                lineAtoms.back().push_back(&a);
                lineWidth += width(a);
            }
            ++i;
            continue;
        }
        std::size_t j = i;
        float wordWidth = 0.f;
        while (j < atoms.size() && atoms[j].kind == Atom::Word) {
            wordWidth += width(atoms[j]);
            ++j;
        }
        // At wrapWidth 100, a line of 80 and a word of 30 break here. The lineWidth check keeps an
        // empty line from being closed before a word too wide for any line.
        if (wrap && lineWidth + wordWidth > st.wrapWidth && lineWidth > 0.f) {
            // Trailing spaces do not count against the line.
            while (!lineAtoms.back().empty() && lineAtoms.back().back()->kind == Atom::Space) {
                lineAtoms.back().pop_back();
            }
            lineAtoms.emplace_back();
            lineWidth = 0.f;
        }
        if (wrap && wordWidth > st.wrapWidth) {
            // A word longer than a line breaks between characters.
            for (std::size_t k = i; k < j; ++k) {
                const Atom& w = atoms[k];
                std::size_t pos = 0;
                // With wrapWidth 50 and five characters of 20 each, chunks of two, two and one
                // fill three lines.
                while (pos < w.text.size()) {
                    std::size_t len = Utf8Length(static_cast<unsigned char>(w.text[pos]));
                    std::string chunk = w.text.substr(pos, len);
                    float cw = float(fonts.MeasureWidth(w.style, px, chunk));
                    // Grow the chunk while it fits.
                    while (pos + len < w.text.size()) {
                        const std::size_t more = Utf8Length(static_cast<unsigned char>(w.text[pos + len]));
                        std::string next = w.text.substr(pos, len + more);
                        const float nw = float(fonts.MeasureWidth(w.style, px, next));
                        if (lineWidth + nw > st.wrapWidth) {
                            break;
                        }
                        chunk = std::move(next);
                        cw = nw;
                        len += more;
                    }
                    // Not even one character fits behind what is there, so it is tried again on a
                    // new line with pos unchanged. There lineWidth is 0 and the chunk is placed
                    // even if too wide, so the loop cannot get stuck.
                    if (lineWidth + cw > st.wrapWidth && lineWidth > 0.f) {
                        lineAtoms.emplace_back();
                        lineWidth = 0.f;
                        continue;
                    }
                    owned.push_back(std::make_unique<Atom>(Atom{chunk, w.color, w.style, Atom::Word}));
                    lineAtoms.back().push_back(owned.back().get());
                    lineWidth += cw;
                    pos += len;
                }
            }
        } else {
            for (std::size_t k = i; k < j; ++k) {
                lineAtoms.back().push_back(&atoms[k]);
            }
            lineWidth += wordWidth;
        }
        i = j;
    }

    for (auto& la : lineAtoms) {
        if (wrap) {
            // Lines ended by a newline or by the end of the text still have their trailing spaces
            // here. Without wrapping these stay and count in the width.
            while (!la.empty() && la.back()->kind == Atom::Space) {
                la.pop_back();
            }
        }
        TextLine line;
        for (const Atom* a : la) {
            if (!line.runs.empty() && line.runs.back().color == a->color &&
                line.runs.back().style == a->style) {
                line.runs.back().text += a->text;
            } else {
                line.runs.push_back({a->text, a->color, a->style, 0.f, 0.f});
            }
        }
        float x = 0.f;
        for (TextRun& r : line.runs) {
            r.x = x;
            // Measured on the joined text rather than summed from its atoms, since kerning can
            // make the two differ.
            r.width = float(fonts.MeasureWidth(r.style, px, r.text));
            x += r.width;
        }
        line.width = x;
        layout.width_ = std::max(layout.width_, x);
        layout.lines_.push_back(std::move(line));
    }
    layout.height_ = layout.lineHeight_ * float(layout.lines_.size());
    return layout;
}

}  // namespace engine
