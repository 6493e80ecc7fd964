/*
 * Opens TrueType faces through SDL_ttf as they are asked for and keeps them in a map keyed by
 * style, pixel size and outline. Measuring, line spacing and glyph tests go through Get, so they
 * too may open a face and close the least recently used one. If the font engine fails to start,
 * Get answers null and those queries fall back to 0, false or the pixel size.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

namespace engine {

FontLibrary::FontLibrary() {
    files_[0] = kDefaultRegular;
    files_[1] = kDefaultBold;
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) {
        std::fprintf(stderr, "[render] cannot start the font engine: %s\n", TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, open] : fonts_) {
        if (open.font) {
            TTF_CloseFont(open.font);
        }
    }
    // The faces are closed first, because TTF_CloseFont must not run after TTF_Quit.
    if (ttfStarted_) {
        TTF_Quit();
    }
}

// Closes the style's cached faces at all sizes and outlines, so the next Get reads the new path.
// Clearing the reported flag lets a failure of that path be logged.
void FontLibrary::SetFontFile(FontStyle style, std::string path) {
    const int s = static_cast<int>(style);
    files_[s] = std::move(path);
    reported_[s] = false;
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (std::get<0>(it->first) == s) {
            if (it->second.font) {
                TTF_CloseFont(it->second.font);
            }
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

const std::string& FontLibrary::FontFile(FontStyle style) const {
    return files_[static_cast<int>(style)];
}

bool FontLibrary::Available() {
    return Get(FontStyle::Normal, 16) && Get(FontStyle::Bold, 16);
}

TTF_Font* FontLibrary::Get(FontStyle style, int pixelSize, int outline) {
    if (!ttfStarted_) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 1, 512);
    const int s = static_cast<int>(style);
    outline = std::clamp(outline, 0, 64);
    const auto key = std::make_tuple(s, pixelSize, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.font;
    }
    // A full cache drops the entry with the smallest use number, which leaves room for the one
    // added below.
    if (fonts_.size() >= kMaxOpen) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        if (oldest->second.font) {
            TTF_CloseFont(oldest->second.font);
        }
        fonts_.erase(oldest);
    }
    TTF_Font* font = TTF_OpenFont(files_[s].c_str(), pixelSize);
    if (!font && !reported_[s]) {
        reported_[s] = true;
        std::fprintf(stderr, "[render] cannot open font \"%s\": %s\n", files_[s].c_str(), TTF_GetError());
    }
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) {
            TTF_SetFontOutline(font, outline);
        }
    }
    // A failed open is stored as null too, so later requests for this key return without trying
    // the file again.
    fonts_[key] = {font, ++uses_};
    return font;
}

bool FontLibrary::HasGlyph(FontStyle style, char32_t c) {
    TTF_Font* f = Get(style, 16);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
}

int FontLibrary::MeasureWidth(FontStyle style, int pixelSize, const std::string& text) {
    TTF_Font* f = Get(style, pixelSize);
    int w = 0;
    int h = 0;
    if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return w;
}

int FontLibrary::LineSkip(FontStyle style, int pixelSize) {
    TTF_Font* f = Get(style, pixelSize);
    return f ? TTF_FontLineSkip(f) : std::max(1, pixelSize);
}

}  // namespace engine
