#pragma once
// Turns UTF-8 text into a texture of white glyphs on a transparent background (SDL2_ttf). The text
// is drawn in one face that has all of its glyphs: DejaVu Sans for Latin, Noto Sans CJK JP (or IPAex
// Gothic) when DejaVu lacks a glyph, as for kana and kanji.

#include <string>
#include <string_view>

#include "platform/render/Texture.h"

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class TextRasterizer {
public:
    // The text's texture; null for empty text or when no font can be opened (logged once).
    // `wrapWidth` > 0 breaks lines at that many pixels; '\n' always breaks.
    static TexturePtr Render(std::string_view utf8, int pixelSize, int wrapWidth = 0,
                             TextAnchor anchor = TextAnchor::MiddleCenter);
    // The family of the face Render would use for this text, empty when none is found.
    static std::string FaceFor(std::string_view utf8);
    // Whether any font file was found on this machine.
    static bool Available();
};

}  // namespace platform
