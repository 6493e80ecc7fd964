#pragma once

#include <string>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class FontLibrary;

// A label in a rect. fontSize is in canvas units. Colour tags (<color=#ff0000>...</color>) and <b> are
// read only when supportRichText is set; otherwise they show as typed. Lines wrap to the rect unless
// horizontal overflow is allowed; best fit shrinks the size (down to the minimum) until the text fits.
class Text : public Graphic {
public:
    enum class Overflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    const std::string& text() const { return text_; }
    void setText(std::string t) { SetDrawn(text_, std::move(t)); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int s) { SetDrawn(fontSize_, s > 0 ? s : 1); }
    FontStyle fontStyle() const { return style_; }
    void setFontStyle(FontStyle s) { SetDrawn(style_, s); }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { SetDrawn(alignment_, a); }
    bool supportRichText() const { return richText_; }
    void setSupportRichText(bool v) { SetDrawn(richText_, v); }
    Overflow horizontalOverflow() const { return hOverflow_; }
    void setHorizontalOverflow(Overflow o) { SetDrawn(hOverflow_, o); }
    // Truncate drops lines that do not fit the rect's height (the first line always shows).
    VerticalOverflow verticalOverflow() const { return vOverflow_; }
    void setVerticalOverflow(VerticalOverflow o) { SetDrawn(vOverflow_, o); }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { SetDrawn(lineSpacing_, s); }
    bool resizeTextForBestFit() const { return bestFit_; }
    void setResizeTextForBestFit(bool v) { SetDrawn(bestFit_, v); }
    int resizeTextMinSize() const { return minSize_; }
    void setResizeTextMinSize(int s) { SetDrawn(minSize_, s); }
    int resizeTextMaxSize() const { return maxSize_; }
    void setResizeTextMaxSize(int s) { SetDrawn(maxSize_, s); }
    // Outline thickness in canvas units (0: none) and its colour.
    float outlineWidth() const { return outlineWidth_; }
    void setOutlineWidth(float w) { SetDrawn(outlineWidth_, w); }
    Color outlineColor() const { return outlineColor_; }
    void setOutlineColor(Color c) { SetDrawn(outlineColor_, c); }

    float preferredWidth() const { return PreferredSize(0); }
    float preferredHeight() const { return PreferredSize(1); }

    void DrawGraphic(UiDrawContext& context) override;
    float PreferredSize(int axis) const override;

private:
    TextLayoutSettings Settings(int pixelSize, float wrapWidth) const;
    const TextLayout& LayoutFor(FontLibrary& fonts, const TextLayoutSettings& s);

    std::string text_;
    int fontSize_ = 14;
    FontStyle style_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = false;
    Overflow hOverflow_ = Overflow::Wrap;
    VerticalOverflow vOverflow_ = VerticalOverflow::Overflow;
    float lineSpacing_ = 1.f;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    float outlineWidth_ = 0.f;
    Color outlineColor_ = Color::black();

    TextLayout layout_;
    TextLayoutSettings built_;
    bool hasLayout_ = false;
    // The last best-fit search: what it read and the size it found.
    bool hasBestFit_ = false;
    TextLayoutSettings bestFitKey_;
    float bestFitWidth_ = 0.f;
    float bestFitHeight_ = 0.f;
    Overflow bestFitOverflow_{};
    int bestFitSize_ = 0;
};

}  // namespace engine
