// The widths of the texts an edit's layout measures, kept from one layout of its text to the next.
#pragma once

#include "platform/graphics/canvas.h"
#include "platform/runtime/types.h"

#include <functional>
#include <unordered_map>

namespace gw {

// An edit lays its whole text out again after every change, measuring the starts of every line,
// and measures its lines whole for the widest; kept here, the widths of the lines the change left
// alone are looked up instead of measured again (for shaped text each measurement lays the text
// out through pango; a text below U+0300 the canvas adds up character by character, and it is
// measured each time). A width is kept while it is asked for since the layout before the latest,
// so the store stays about the size of one layout's measurements; past MaxKeptCharacters of them
// (moving the caret along one very long line measures a new start of it at every step) texts are
// measured without being kept.
class TEditTextWidths {
public:
    static constexpr std::size_t DefaultMaxKeptCharacters = std::size_t(1) << 23;

    explicit TEditTextWidths(const TCanvas& Canvas, std::size_t MaxKeptCharacters = DefaultMaxKeptCharacters)
        : m_canvas(Canvas), m_maxKept(MaxKeptCharacters)
    {
    }

    // The width of Text in the canvas's font, as the canvas measures it.
    Integer Width(StringView Text);
    // A layout of the whole text begins: widths not asked for since the one before are
    // forgotten, the others wait to be asked for again.
    void BeginLayout();

    // How many texts the canvas has measured so far.
    std::size_t Measured() const { return m_measured; }

private:
    void Forget();

    struct THash {
        using is_transparent = void;
        std::size_t operator()(StringView S) const { return std::hash<StringView>()(S); }
    };
    using TWidths = std::unordered_map<String, Integer, THash, std::equal_to<>>;

    const TCanvas& m_canvas;
    std::size_t m_maxKept = DefaultMaxKeptCharacters;
    TWidths m_latest;
    TWidths m_earlier;
    // The characters of the texts each keeps.
    std::size_t m_latestCharacters = 0;
    std::size_t m_earlierCharacters = 0;
    Integer m_font = -1;
    std::size_t m_measured = 0;
};

}  // namespace gw
