// The cell graphic record: its slots, setters, copy rule and picture sizing.
#include "grid/model/cell_graphic.h"

#include "grid/foundation/file_picture.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/image_formats.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/string_list.h"

#include <algorithm>
#include <limits>

namespace gw {

// Describes a cell's one graphic in a set of shared fields whose meaning follows CellType. The Set
// methods choose the type and fill the fields it reads; GetPictureSize later reads the stretch
// mode and padding that SetPicture and SetFilePicture stored. The bitmap and the icon slot each
// pair a plain pointer, used for reading, with an owning one that is filled only by the Adopt
// methods. Fields a setter doesn't name keep what an earlier type left in them.
TCellGraphic::TCellGraphic() = default;
// Defined here because the header only forward-declares TIcon, and deleting the owned icon needs
// the full type.
TCellGraphic::~TCellGraphic() = default;

void TCellGraphic::Assign(TPersistent* Source)
{
    auto* from = dynamic_cast<TCellGraphic*>(Source);
    if (!from) {
        TPersistent::Assign(Source);
        return;
    }
    CellType = from->CellType;
    CellVAlign = from->CellVAlign;
    CellHAlign = from->CellHAlign;
    CellIndex = from->CellIndex;
    CellTransparent = from->CellTransparent;
    CellValue = from->CellValue;
    CellAngle = from->CellAngle;
    CellBoolean = from->CellBoolean;
    CellErrFrom = from->CellErrFrom;
    CellErrLen = from->CellErrLen;
    CellText = from->CellText;
    CellCreated = from->CellCreated;
}

// Ownership is told by m_ownedBitmap alone; CellCreated is left as it was.
void TCellGraphic::SetCellBitmap(TObject* Value)
{
    // Storing the object the record already owns keeps it owned.
    if (m_ownedBitmap.get() != Value) m_ownedBitmap.reset();
    m_bitmap = Value;
}

// The caller may use the returned pointer until the slot is given another object or the record
// dies.
TObject* TCellGraphic::AdoptCellBitmap(std::unique_ptr<TObject> Value)
{
    m_ownedBitmap = std::move(Value);
    m_bitmap = m_ownedBitmap.get();
    CellCreated = true;
    return m_bitmap;
}

void TCellGraphic::SetCellIcon(TIcon* Value)
{
    if (m_ownedIcon.get() != Value) m_ownedIcon.reset();
    m_icon = Value;
}

TIcon* TCellGraphic::AdoptCellIcon(std::unique_ptr<TIcon> Value)
{
    m_ownedIcon = std::move(Value);
    m_icon = m_ownedIcon.get();
    CellCreated = true;
    return m_icon;
}

// In these casts an empty slot gives nullptr just as an object of another class does.
TBitmap* TCellGraphic::Bitmap() const { return dynamic_cast<TBitmap*>(m_bitmap); }
TPicture* TCellGraphic::Picture() const { return dynamic_cast<TPicture*>(m_bitmap); }
TFilePicture* TCellGraphic::FilePicture() const { return dynamic_cast<TFilePicture*>(m_bitmap); }
TStrings* TCellGraphic::Strings() const { return dynamic_cast<TStrings*>(m_bitmap); }
TIntList* TCellGraphic::IntList() const { return dynamic_cast<TIntList*>(m_bitmap); }
ICellPainter* TCellGraphic::Painter() const { return dynamic_cast<ICellPainter*>(m_bitmap); }

void TCellGraphic::SetInterfacedCell(TPersistent* AObject)
{
    // The object is not checked for ICellPainter here; Painter() finds out when it is asked.
    SetCellBitmap(AObject);
    CellType = ctInterface;
}

void TCellGraphic::SetBitmap(TBitmap* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val)
{
    SetCellBitmap(ABmp);
    CellTransparent = Transparent;
    CellHAlign = hal;
    CellVAlign = val;
    CellType = ctBitmap;
}

// The size is packed into CellIndex: bw 20 and bh 16 give 0x00100014. The mask on the width keeps
// a negative or oversized bw from spilling into the height's word.
void TCellGraphic::SetButton(Integer bw, Integer bh, const String& caption, TCellHAlign hal, TCellVAlign val)
{
    CellType = ctButton;
    CellHAlign = hal;
    CellVAlign = val;
    // Height in the high word, width in the low one, as the button rectangle reads them.
    CellIndex = Integer((uint32_t(bh) << 16) | (uint32_t(bw) & 0xFFFF));
    CellBoolean = false;
    CellText = caption;
}

void TCellGraphic::SetBitButton(Integer bw, Integer bh, const String& caption, TBitmap* Glyph, TCellHAlign hal,
                                TCellVAlign val)
{
    SetButton(bw, bh, caption, hal, val);
    // Must follow SetButton, which sets the type to ctButton.
    CellType = ctBitButton;
    SetCellBitmap(Glyph);
}

void TCellGraphic::SetPicture(TPicture* APicture, bool Transparent, TStretchMode StretchMode, Integer padding,
                              TCellHAlign hal, TCellVAlign val)
{
    CellType = ctPicture;
    CellHAlign = hal;
    CellVAlign = val;
    SetCellBitmap(APicture);
    CellTransparent = Transparent;
    // GetPictureSize switches on this value and takes the padding from CellIndex.
    CellAngle = StretchMode;
    CellIndex = padding;
}

void TCellGraphic::SetFilePicture(TFilePicture* APicture, bool Transparent, TStretchMode StretchMode, Integer padding,
                                  TCellHAlign hal, TCellVAlign val)
{
    CellType = ctFilePicture;
    CellHAlign = hal;
    CellVAlign = val;
    SetCellBitmap(APicture);
    CellTransparent = Transparent;
    CellAngle = StretchMode;
    CellIndex = padding;
}

void TCellGraphic::SetCheckBox(bool Value, bool Data, bool Flat, TCellHAlign hal, TCellVAlign val)
{
    CellType = Data ? ctDataCheckBox : ctCheckBox;
    // Clears the balloon flag, and with it any angle or stretch mode left by an earlier type.
    CellAngle = 0;
    CellBoolean = Value;
    CellHAlign = hal;
    CellVAlign = val;
    CellTransparent = Flat;
}

void TCellGraphic::SetCheckBox(TCheckBoxState Value, bool Flat, TCellHAlign hal, TCellVAlign val)
{
    CellType = ctTriStateCheckBox;
    // The three-way state has its own field, so CellBoolean is cleared and doesn't carry it.
    CellCheckBoxState = Value;
    CellBoolean = false;
    CellHAlign = hal;
    CellVAlign = val;
    CellTransparent = Flat;
}

void TCellGraphic::SetRadioButton(bool Value, bool Flat, TCellHAlign hal, TCellVAlign val)
{
    CellType = ctRadioButton;
    CellAngle = 0;
    CellBoolean = Value;
    CellHAlign = hal;
    CellVAlign = val;
    CellTransparent = Flat;
}

void TCellGraphic::SetIcon(TIcon* aicon, TCellHAlign hal, TCellVAlign val)
{
    CellType = ctIcon;
    // Only the icon slot changes; an object in the bitmap slot stays there, and stays owned if it
    // was.
    SetCellIcon(aicon);
    CellHAlign = hal;
    CellVAlign = val;
}

void TCellGraphic::SetDataImage(Integer idx, TCellHAlign hal, TCellVAlign val)
{
    CellType = ctDataImage;
    CellIndex = idx;
    CellHAlign = hal;
    CellVAlign = val;
}

void TCellGraphic::SetImageIdx(Integer idx, TCellHAlign hal, TCellVAlign val)
{
    CellType = ctImageList;
    CellIndex = idx;
    CellHAlign = hal;
    CellVAlign = val;
}

void TCellGraphic::SetMultiImage(Integer Col, Integer Row, Integer dir, TCellHAlign hal, TCellVAlign val,
                                 TImageChangeEvent Notifier)
{
    CellType = ctImages;
    CellHAlign = hal;
    CellVAlign = val;
    CellBoolean = dir == 0;
    auto list = std::make_unique<TIntList>(Col, Row);
    // Connected before the list goes into the slot, where it replaces and frees an object the
    // record owned.
    list->OnChange = std::move(Notifier);
    AdoptCellBitmap(std::move(list));
}

void TCellGraphic::SetAngle(int16_t AAngle)
{
    CellType = ctRotated;
    CellAngle = NormalisedAngle(AAngle);
}

Integer NormalisedAngle(Integer Angle)
{
    // Counted in whole turns, not turn by turn: an angle read from a stream may be any number.
    const Integer turned = Angle % 360;
    // 360 itself passes through to the last return; 720 gives 360 and 725 gives 5.
    if (Angle > 360) return turned == 0 ? 360 : turned;
    // The remainder keeps the sign of the angle: -450 leaves -90, which becomes 270, while -360
    // leaves 0.
    if (Angle < 0) return turned == 0 ? 0 : turned + 360;
    return Angle;
}

namespace {

// The picture's own size: a picture's, or the size a file picture noted when its name was set.
TPoint NaturalSize(const TCellGraphic& G)
{
    if (G.CellType == ctPicture) {
        if (const TPicture* p = G.Picture()) return {p->Width(), p->Height()};
    } else if (const TFilePicture* p = G.FilePicture()) {
        return {p->Width(), p->Height()};
    }
    // Reached when the slot is empty or holds an object of the wrong class: the size is then 0 by
    // 0.
    return {};
}

// A natural side of 0 gets the ratio 1, which avoids a division by zero.
double Ratio(Integer Available, Integer Natural) { return Natural > 0 ? double(Available) / Natural : 1.0; }

Integer Scaled(Integer Natural, double Ratio) { return Integer(Round(Natural * Ratio)); }

// The natural size scaled by the smaller of the two ratios along that ratio's side.
TPoint KeepAspect(TPoint Natural, TPoint Available, double rx, double ry)
{
    // The side with the smaller ratio takes the available length as it is, so only the other is
    // rounded. 200 by 100 in 100 by 100 has ratios 0.5 and 1 and gives 100 by 50.
    if (rx >= ry) return {Scaled(Natural.X, ry), Available.Y};
    return {Available.X, Scaled(Natural.Y, rx)};
}

}  // namespace

TPoint TCellGraphic::GetPictureSize(Integer cw, Integer rh, bool /*hastext*/) const
{
    if (CellType != ctPicture && CellType != ctFilePicture) return {};
    const TPoint natural = NaturalSize(*this);
    // Padding wider than the area leaves no room, not a room below nothing (drawn turned over,
    // outside the cell).
    const auto room = [this](Integer Side) {
        // Computed in 64 bits because a negative padding enlarges the side and could overflow
        // Integer. The padding is taken off once per direction, not once per edge: a side of 100
        // with padding 4 leaves 96.
        return Integer(std::clamp<Int64>(Int64(Side) - CellIndex, 0, std::numeric_limits<Integer>::max()));
    };
    const TPoint available{room(cw), room(rh)};
    const bool fits = natural.X <= available.X && natural.Y <= available.Y;
    const double rx = Ratio(available.X, natural.X);
    const double ry = Ratio(available.Y, natural.Y);
    switch (CellAngle) {
    case Stretch: return available;
    case StretchWithAspectRatio: return KeepAspect(natural, available, rx, ry);
    // A picture too large in just one direction still takes the whole room, so its proportions can
    // change: 200 by 50 in 100 by 100 becomes 100 by 100.
    case Shrink: return fits ? natural : available;
    case ShrinkWithAspectRatio:
        // The same picture keeps its proportions here: the ratios 0.5 and 2, the latter capped to
        // 1, give 100 by 25.
        return fits ? natural : KeepAspect(natural, available, std::min(rx, 1.0), std::min(ry, 1.0));
    // noStretch, and a value outside the enum, draw at natural size even when that exceeds the
    // room.
    default: return natural;
    }
}

}  // namespace gw
