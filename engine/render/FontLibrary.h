#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontStyle { Normal, Bold };

// TrueType faces opened by style and pixel size. The faces are DejaVu Sans and DejaVu Sans Bold unless
// other files are set. A missing file is reported once and text in that style is not drawn.
class FontLibrary {
public:
    static constexpr const char* kDefaultRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    void SetFontFile(FontStyle style, std::string path);
    const std::string& FontFile(FontStyle style) const;
    // Whether both faces open.
    bool Available();

    // Null when the face cannot be opened. Sizes are clamped to 1..512 pixels; an outline of n pixels
    // gives a separate face whose glyphs are the outline only. At most kMaxOpen faces stay open (each
    // keeps its own glyph cache): the pointer holds until the next call.
    static constexpr std::size_t kMaxOpen = 24;
    TTF_Font* Get(FontStyle style, int pixelSize, int outline = 0);
    std::size_t openCount() const { return fonts_.size(); }
    // Width in pixels of a line of UTF-8 text; 0 when the face is missing.
    int MeasureWidth(FontStyle style, int pixelSize, const std::string& text);
    // Distance between baselines of two lines.
    int LineSkip(FontStyle style, int pixelSize);
    // Whether the face draws the character itself (no fallback box); false when the face is missing.
    bool HasGlyph(FontStyle style, char32_t c);

private:
    bool ttfStarted_ = false;
    std::string files_[2];
    bool reported_[2] = {false, false};
    struct Open {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    std::map<std::tuple<int, int, int>, Open> fonts_;
    std::uint64_t uses_ = 0;
};

}  // namespace engine
