// The item colours: the selection presets of the item selectors and the component styles' colours.
#include "dropdown/item_appearance.h"

#include <array>

namespace gw {

namespace {

// The twelve fill and border roles in one record, as the presets list them.
struct TItemColors {
    // The presets below and CopyRoles fill this record by position, so a change in the order of
    // these fields must be made in each of those lists too.
    TColor Hot, HotTo, MirrorHot, MirrorHotTo;
    TColor BorderTop, BorderBottom, Border, Edge;
    TColor Selected, SelectedTo, MirrorSelected, MirrorSelectedTo;
};

// Writes all twelve roles, clNone included, so nothing of an earlier preset shows through. The
// font, the text colours, the flat-border colours and the stored colour style are left alone.
void Load(TItemAppearance& A, const TItemColors& C)
{
    A.ColorHot = C.Hot;
    A.ColorHotTo = C.HotTo;
    A.ColorMirrorHot = C.MirrorHot;
    A.ColorMirrorHotTo = C.MirrorHotTo;
    A.BorderColorTop = C.BorderTop;
    A.BorderColorBottom = C.BorderBottom;
    A.BorderColor = C.Border;
    A.EdgeColor = C.Edge;
    A.ColorSelected = C.Selected;
    A.ColorSelectedTo = C.SelectedTo;
    A.ColorMirrorSelected = C.MirrorSelected;
    A.ColorMirrorSelectedTo = C.MirrorSelectedTo;
}

void CopyRoles(TItemAppearance& To, const TItemAppearance& From)
{
    // The values stand in the field order of TItemColors: four hot, four border, four selected.
    Load(To, {From.ColorHot, From.ColorHotTo, From.ColorMirrorHot, From.ColorMirrorHotTo, From.BorderColorTop,
              From.BorderColorBottom, From.BorderColor, From.EdgeColor, From.ColorSelected, From.ColorSelectedTo,
              From.ColorMirrorSelected, From.ColorMirrorSelectedTo});
}

// The selection colour presets (scOffice2007, scWindowsVista, scWindows7).
constexpr TItemColors kOffice2007{TColor(0xD7FFFD), TColor(0x58D4FC), TColor(0x58D4FC), TColor(0xB3F1FC),
                                  TColor(0xF4FEFF), TColor(0xCAF8FF), TColor(0x8DD7D3), TColor(0xC3D9DF),
                                  TColor(0xA6FFFB), TColor(0x04B9F4), TColor(0x15C1FB), TColor(0x68E3F9)};
// The mirror colours are clNone, but the top border colour is set, so the item selector still
// draws these items with its rounded box.
constexpr TItemColors kVista{TColor(0xFDF8F1), TColor(0xFCEFD5), clNone,           clNone,
                             TColor(0xFDFBF6), TColor(0xFDF5E7), TColor(0xFDDE99), TColor(0xFCEDCB),
                             TColor(0xFAEEDE), TColor(0xFAE3B4), clNone,           clNone};
constexpr TItemColors kWindows7{TColor(0xFCEBDC), TColor(0xFCDBC1), clNone,           clNone,
                                TColor(0xFDF4EB), TColor(0xFDEADB), TColor(0xCEA27D), TColor(0xE0C5AE),
                                TColor(0xF9D8B9), TColor(0xFBCAA2), clNone,           clNone};

// The component styles' item colours.
constexpr TItemColors kStyleOffice2003{TColor(0xEBFDFF), TColor(0xACECFF), TColor(0x59DAFF), TColor(0xA4E9FF),
                                       clNone,           clNone,           TColor(0x42AEFE), clNone,
                                       TColor(0xAAD9FF), TColor(0x6EBBFF), TColor(0x42AEFE), TColor(0x7AE1FE)};
// The fills and the frame equal those of kStyleOffice2003. The top, bottom and edge colours make
// the difference: with a top colour the item selector draws the rounded box, without one the flat
// box.
constexpr TItemColors kStyleOffice2007{TColor(0xEBFDFF), TColor(0xACECFF), TColor(0x59DAFF), TColor(0xA4E9FF),
                                       TColor(0xF4FEFF), TColor(0xCAF8FF), TColor(0x42AEFE), TColor(0xC3D9DF),
                                       TColor(0xAAD9FF), TColor(0x6EBBFF), TColor(0x42AEFE), TColor(0x7AE1FE)};
// Start and end colours are equal, which gives an even fill instead of a gradient.
constexpr TItemColors kStyleClassic{TColor(0xD2BDB6), TColor(0xD2BDB6), clNone, clNone, clNone, clNone,
                                    TColor(0x808080), clNone, TColor(0xB59285), TColor(0xB59285), clNone, clNone};
constexpr TItemColors kStyleXP{TColor(0xEFD3C6), TColor(0xEFD3C6), clNone, clNone, clNone, clNone,
                               clHighlight,      clNone,           clHighlight, clNone, clNone, clNone};
constexpr TItemColors kStyleVista{TColor(0xFFFDF9), TColor(0xFFFAF0), clNone,           clNone,
                                  TColor(0xFDFBF6), TColor(0xFDF5E7), TColor(0xFEDF9A), TColor(0xFCEDCB),
                                  TColor(0xFEF9F0), TColor(0xFDF0D7), clNone,           clNone};
constexpr TItemColors kStyleWindows7{TColor(0xFDFBFA), TColor(0xFDF3EB), clNone,           clNone,
                                     TColor(0xFDF4EB), TColor(0xFDEADB), TColor(0xCEA27D), TColor(0xE0C5AE),
                                     TColor(0xFCEBDC), TColor(0xFCDBC1), clNone,           clNone};
constexpr TItemColors kStyleTerminal{TColor(0xC0C0C0), TColor(0xC0C0C0), clNone, clNone, clNone, clNone,
                                     TColor(0x808080), clNone, clHighlight, clNone, clNone, clNone};
constexpr TItemColors kStyleOffice2010{TColor(0xD9F9FD), TColor(0x8AE3FD), TColor(0x8AE3FD), TColor(0xD9F9FD),
                                       clNone,           clNone,           TColor(0x308AC2), clNone,
                                       TColor(0x7BEEFF), TColor(0x6CD0FF), TColor(0x6CD0FF), TColor(0x7BEEFF)};

}  // namespace

// The colour members start with the same values as kOffice2007 and the stored style starts as
// scOffice2007, so no preset has to be loaded here.
TItemAppearance::TItemAppearance(TPersistent* AOwner) : m_owner(AOwner), FFont(std::make_unique<TFont>())
{
    FFont->SetName(u"Tahoma");
}

TItemAppearance::~TItemAppearance() = default;

void TItemAppearance::Assign(TPersistent* Source)
{
    // A source of another class, or a null one, goes to the base class, and nothing is copied
    // here.
    auto* From = dynamic_cast<TItemAppearance*>(Source);
    if (!From) {
        TPersistent::Assign(Source);
        return;
    }
    CopyRoles(*this, *From);
    FFont->Assign(From->Font());
    // This must follow CopyRoles. With equal styles the call does nothing and hand-set colours
    // survive the copy. With different styles the preset wins: a scWindows7 source whose ColorHot
    // was edited gives a scOffice2007 target the preset's 0xFCEBDC.
    SetColorStyle(From->ColorStyle());
    // No preset touches these four colours, so they are copied singly.
    ColorSelectedText = From->ColorSelectedText;
    ColorHotText = From->ColorHotText;
    BorderColorHot = From->BorderColorHot;
    BorderColorSelected = From->BorderColorSelected;
}

void TItemAppearance::SetColorStyle(TSelectionColorStyle Value)
{
    // Setting the current style again does not bring back its preset, so colours changed by hand
    // since then stay.
    if (Value == FColorStyle) return;
    FColorStyle = Value;
    switch (Value) {
    case scOffice2007: Load(*this, kOffice2007); break;
    case scWindowsVista: Load(*this, kVista); break;
    case scWindows7: Load(*this, kWindows7); break;
    // The colours loaded last remain as the starting point for custom ones.
    case scCustom: break;
    }
}

void ApplyItemAppearanceStyle(TItemAppearance* Appearance, TZEQStyle AStyle)
{
    // This test stands before the resets below, so tsCustom keeps the text and flat-border colours
    // as well.
    if (!Appearance || AStyle == tsCustom) return;
    TItemAppearance& A = *Appearance;
    // Load does not write these four, so they are reset first. Otherwise a flat border or a
    // highlight text colour from an earlier style would remain.
    A.BorderColorHot = clNone;
    A.BorderColorSelected = clNone;
    A.ColorSelectedText = clBlack;
    A.ColorHotText = clBlack;
    // The roles are loaded directly and not through SetColorStyle, so ColorStyle() keeps its
    // former value.
    switch (AStyle) {
    case tsOffice2003Blue:
    case tsOffice2003Silver:
    case tsOffice2003Olive:
    case tsWhidbey: Load(A, kStyleOffice2003); break;
    case tsOffice2007Luna:
    case tsOffice2007Obsidian:
    case tsOffice2007Silver: Load(A, kStyleOffice2007); break;
    case tsOffice2003Classic: Load(A, kStyleClassic); break;
    case tsWindowsXP:
        Load(A, kStyleXP);
        // Set after the common black above, because the selected fill of this style is the system
        // highlight colour.
        A.ColorSelectedText = clHighlightText;
        break;
    case tsWindowsVista: Load(A, kStyleVista); break;
    case tsWindows7: Load(A, kStyleWindows7); break;
    case tsTerminal:
        Load(A, kStyleTerminal);
        A.ColorSelectedText = clHighlightText;
        break;
    case tsOffice2010Blue:
    case tsOffice2010Silver:
    case tsOffice2010Black: Load(A, kStyleOffice2010); break;
    // A style without a case has had its text and flat-border colours reset, but keeps its twelve
    // roles.
    default: break;
    }
}

}  // namespace gw
