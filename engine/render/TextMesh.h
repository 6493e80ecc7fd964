#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/render/SortedRenderer.h"
#include "engine/render/TextLayout.h"

namespace engine {

// Text in the world, drawn in sorted order like a sprite. fontSize is the height of a line's em in
// world units (before the transform's scale). The anchor picks the point of the text block that sits
// at the transform's position; with a width above 0 lines wrap to it.
class TextMesh : public SortedRenderer {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) { fontSize_ = s; }
    FontStyle fontStyle() const { return style_; }
    void setFontStyle(FontStyle s) { style_ = s; }
    TextAnchor anchor() const { return anchor_; }
    void setAnchor(TextAnchor a) { anchor_ = a; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool richText() const { return richText_; }
    void setRichText(bool v) { richText_ = v; }
    float width() const { return width_; }
    void setWidth(float w) { width_ = w; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    // Outline thickness in world units; 0 for none.
    float outlineWidth() const { return outlineWidth_; }
    void setOutlineWidth(float w) { outlineWidth_ = w; }
    Color outlineColor() const { return outlineColor_; }
    void setOutlineColor(Color c) { outlineColor_ = c; }

    void Draw(RenderContext& context) override;

private:
    std::string text_;
    float fontSize_ = 0.5f;
    FontStyle style_ = FontStyle::Normal;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    Color color_ = Color::white();
    bool richText_ = false;
    float width_ = 0.f;
    float lineSpacing_ = 1.f;
    float outlineWidth_ = 0.f;
    Color outlineColor_ = Color::black();

    TextLayout layout_;
    TextLayoutSettings built_;
    bool hasLayout_ = false;
};

}  // namespace engine
