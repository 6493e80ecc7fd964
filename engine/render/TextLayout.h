#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/FontLibrary.h"

namespace engine {

// Where text sits inside its box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// Horizontal position (0 left, 0.5 centre, 1 right) and vertical (0 top, 1 bottom) of an anchor.
float AnchorX(TextAnchor a);
float AnchorY(TextAnchor a);

// A piece of one line in one colour and style, placed at x pixels from the line's start.
struct TextRun {
    std::string text;
    Color color;
    FontStyle style = FontStyle::Normal;
    float x = 0.f;
    float width = 0.f;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0.f;
};

struct TextLayoutSettings {
    std::string text;
    // Reads <color=#rrggbb[aa]>, <color=name>, </color>, <b> and </b>; other tags stay literal text.
    bool richText = false;
    FontStyle style = FontStyle::Normal;
    int pixelSize = 16;
    // Lines break at spaces (or inside a word too long for a line) to fit; 0 or less: no wrapping.
    float wrapWidth = 0.f;
    float lineSpacing = 1.f;
    Color color = Color::white();
};

// Text broken into lines of coloured runs, measured in pixels.
class TextLayout {
public:
    static TextLayout Build(FontLibrary& fonts, const TextLayoutSettings& settings);

    const std::vector<TextLine>& lines() const { return lines_; }
    float width() const { return width_; }
    float height() const { return height_; }
    float lineHeight() const { return lineHeight_; }
    int pixelSize() const { return pixelSize_; }

    // Keeps only the first count lines (at least one).
    void Truncate(std::size_t count);

    // Parses "#rgb", "#rrggbb", "#rrggbbaa" or a few colour names; nothing for anything else.
    static std::optional<Color> ParseColor(std::string_view value);
    // The text without the tags the rich-text reader understands.
    static std::string StripTags(const std::string& text);

private:
    std::vector<TextLine> lines_;
    float width_ = 0.f;
    float height_ = 0.f;
    float lineHeight_ = 0.f;
    int pixelSize_ = 0;
};

}  // namespace engine
