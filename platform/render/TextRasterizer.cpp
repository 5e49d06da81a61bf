/*
 * Renders text in three stages: a face is chosen that covers the text, SDL_ttf draws it to a
 * surface, and the pixels are copied bottom row first into a Texture. Fonts come from one cache
 * shared by all calls, opened on demand for each face and size and kept until the program ends.
 * Each public method calls Init before it asks the cache for a font, because Get opens files
 * without checking that SDL_ttf is running.
 */
#include "platform/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

namespace {

// A font file that may be tried. The index picks one face inside a collection file (.ttc) and is 0
// for a file with a single face. The order in kFaces is the order of preference.
struct FaceFile {
    const char* family;
    const char* path;
    int index;
};

// Latin first; the CJK faces also cover Latin, so they serve mixed text.
constexpr FaceFile kFaces[] = {
    {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
    {"Noto Sans CJK JP", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0},
    {"IPAexGothic", "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf", 0},
};

// Owns every font it opens; callers borrow the pointers and must not close them. A null entry
// records a face that could not be opened at that size.
class FontCache {
public:
    // Fonts must be closed while SDL_ttf is still running, so TTF_Quit comes last, and only if
    // Init succeeded.
    ~FontCache() {
        for (auto& [key, font] : _fonts)
            if (font != nullptr)
                TTF_CloseFont(font);
        if (_initialised)
            TTF_Quit();
    }

    // Both outcomes are remembered: after one failure later calls return false at once, without a
    // second attempt or a second log line.
    bool Init() {
        if (_initialised)
            return true;
        if (_failed)
            return false;
        if (TTF_Init() != 0) {
            _failed = true;
            Log::Error(std::string("text cannot be drawn: ") + TTF_GetError());
            return false;
        }
        _initialised = true;
        return true;
    }

    TTF_Font* Get(const FaceFile& face, int size) {
        // The key compares the path pointer, not its characters. That works because the faces come
        // from kFaces, whose pointers never change.
        auto key = std::make_tuple(face.path, face.index, size);
        auto it = _fonts.find(key);
        if (it != _fonts.end())
            return it->second;
        TTF_Font* font = nullptr;
        if (std::filesystem::exists(face.path))
            font = TTF_OpenFontIndex(face.path, size, face.index);
        // Null is stored as well, so a missing file is looked for once per size rather than on
        // every text.
        _fonts[key] = font;
        return font;
    }

private:
    bool _initialised = false;
    bool _failed = false;
    std::map<std::tuple<const char*, int, int>, TTF_Font*> _fonts;
};

FontCache& Fonts() {
    static FontCache cache;
    return cache;
}

// Decodes UTF-8 by the lead byte alone, without validating. For example C3 A9 has length 2 and
// gives (0x03 << 6) | 0x29 = 0xE9. A stray continuation byte counts as a code point of its own
// value, and a sequence cut off by the end of the text yields the bits read so far.
std::vector<Uint32> CodePoints(std::string_view s) {
    std::vector<Uint32> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        Uint32 cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// The first face that has every glyph of the text (control characters aside), else the first that opens.
const FaceFile* ChooseFace(std::string_view text, int size, TTF_Font** fontOut) {
    std::vector<Uint32> cps = CodePoints(text);
    const FaceFile* fallback = nullptr;
    TTF_Font* fallbackFont = nullptr;
    for (const FaceFile& face : kFaces) {
        TTF_Font* font = Fonts().Get(face, size);
        if (font == nullptr)
            continue;
        if (fallback == nullptr) {
            fallback = &face;
            fallbackFont = font;
        }
        // Control characters such as '\n' are let through, since a font need not have glyphs for
        // them and a line break would otherwise rule out a good face. Empty text matches the first
        // face that opens.
        bool all = std::all_of(cps.begin(), cps.end(),
                               [&](Uint32 cp) { return cp < 0x20 || TTF_GlyphIsProvided32(font, cp) != 0; });
        if (all) {
            *fontOut = font;
            return &face;
        }
    }
    *fontOut = fallbackFont;
    return fallback;
}

// Only the horizontal part of the anchor matters here: it lines up the lines of a text with one
// another.
int WrapAlignment(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

bool TextRasterizer::Available() {
    if (!Fonts().Init())
        return false;
    for (const FaceFile& face : kFaces)
        if (Fonts().Get(face, 16) != nullptr)
            return true;
    return false;
}

std::string TextRasterizer::FaceFor(std::string_view utf8) {
    if (!Fonts().Init())
        return {};
    TTF_Font* font = nullptr;
    // Size 16 is enough to ask, as the glyphs a face has do not depend on the size it is opened
    // at.
    const FaceFile* face = ChooseFace(utf8, 16, &font);
    return face != nullptr ? face->family : std::string();
}

TexturePtr TextRasterizer::Render(std::string_view utf8, int pixelSize, int wrapWidth, TextAnchor anchor) {
    if (utf8.empty() || pixelSize <= 0 || !Fonts().Init())
        return nullptr;
    TTF_Font* font = nullptr;
    if (ChooseFace(utf8, pixelSize, &font) == nullptr || font == nullptr) {
        static bool warned = false;
        if (!warned)
            Log::Error("text cannot be drawn: no font file was found");
        warned = true;
        return nullptr;
    }
    // The view need not end in a null character, which the C call below relies on.
    std::string text(utf8);
    // Alignment is a setting of the cached font and would carry over from the previous text, so it
    // is set before every render.
    TTF_SetFontWrappedAlign(font, WrapAlignment(anchor));
    SDL_Color white{255, 255, 255, 255};
    // A width of 0 breaks only at '\n'. Negative widths are raised to 0 first, since the cast to
    // unsigned would turn them into huge ones.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                          static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (surface == nullptr)
        return nullptr;
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, as Texture stores them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (rgba == nullptr)
        return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->width = rgba->w;
    texture->height = rgba->h;
    texture->pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* src =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        // Row y from the top lands in row h - 1 - y: with 3 rows, 0 goes to 2 and 2 to 0. Rows are
        // copied singly because the surface's pitch may be larger than w * 4.
        std::memcpy(&texture->pixels[static_cast<std::size_t>(rgba->h - 1 - y) * rgba->w * 4], src,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace platform
