// The string grid's cell graphics: finding, attaching and removing a cell's TCellGraphic, the
// Add/Create/Has/Get/Remove family of each kind, markers, comments, cell scroll bars, image
// indexes, rotated text, button geometry and the hooks of this group.
#include "grid/foundation/file_picture.h"
#include "grid/foundation/mouse_actions.h"
#include "grid/model/control_look.h"
#include "grid/model/ext_string_grid.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/image_formats.h"

#include <typeinfo>

namespace gw {

// --- lookup ------------------------------------------------------------------------------------

TCellGraphic* TExtStringGrid::OwnCellGraphic(Integer ACol, Integer ARow) const
{
    if (ACol < 0 || ARow < 0) return nullptr;
    // A slot can hold an object that is not a cell graphic; that yields null here, just as an
    // empty slot does.
    return CellGraphicOf(GetGraphicObjectEx(ACol, ARow));
}

TCellGraphic* TExtStringGrid::CellGraphicOf(TObject* Graphic)
{
    // The exact class first: whole-column walks ask this of every cell.
    if (!Graphic || typeid(*Graphic) == typeid(TCellGraphic)) return static_cast<TCellGraphic*>(Graphic);
    return dynamic_cast<TCellGraphic*>(Graphic);
}

// In column 0 under HotmailRowSelect every row is answered with the same shared record,
// overwritten by the next such call. Use the result at once, never delete it, and do not hold the
// answers for two rows together. Code that changes or frees a cell's own record goes through
// OwnCellGraphic instead.
TCellGraphic* TExtStringGrid::GetCellGraphic(Integer ACol, Integer ARow)
{
    if (ACol != 0 || !m_mouseActions->HotmailRowSelect()) return OwnCellGraphic(ACol, ARow);
    // The shared row check box, filled afresh: the header row shows the whole grid's state.
    TCellGraphic& g = *m_cellGraphic;
    g.CellType = ctRowCheckBox;
    g.CellTransparent = m_controlLook->ControlStyle() == csFlat;
    g.CellAngle = 0;
    // CellAngle 1 marks a partial selection. With 9 rows below the header, 3 selected give
    // CellBoolean false and CellAngle 1, all 9 give true and 0, and none gives false and 0.
    if (ARow == 0) {
        const Integer selected = RowSelectCount();
        const Integer normal = RowCount() - FixedRows();
        g.CellBoolean = selected >= normal;
        g.CellAngle = selected >= 1 && selected < normal ? 1 : 0;
    } else {
        // The displayed row is turned into a real row and then into a mark index before the
        // selection is read, so the box stays with its row when the displayed order differs from
        // the real one.
        g.CellBoolean = GetRowSelect(RowMarkIndex(RealRowIndex(ARow)));
    }
    return &g;
}

// Answers without filling the shared row check box, so a record obtained from GetCellGraphic keeps
// its content across this call. An object of another class in the slot makes the cell ctEmpty,
// even in column 0 under HotmailRowSelect, where GetCellGraphic does not look at the slot.
TCellType TExtStringGrid::GetCellType(Integer ACol, Integer ARow)
{
    if (ACol < 0 || ARow < 0) return ctEmpty;
    TObject* slot = GetGraphicObjectEx(ACol, ARow);
    auto* g = dynamic_cast<TCellGraphic*>(slot);
    if (slot && !g) return ctEmpty;
    if (ACol == 0 && m_mouseActions->HotmailRowSelect()) return ctRowCheckBox;
    return g ? g->CellType : ctEmpty;
}

// A cell covered by a merge has its graphic in the merge's base cell, so any cell of the merge
// gives the same answer. The Has family goes through here or through BaseCell directly.
TCellGraphic* TExtStringGrid::BaseCellGraphic(Integer ACol, Integer ARow)
{
    if (ACol < 0 || ARow < 0) return nullptr;
    const TPoint base = BaseCell(ACol, ARow);
    return GetCellGraphic(base.X, base.Y);
}

bool TExtStringGrid::HasCellTypeIn(Integer ACol, Integer ARow, std::initializer_list<TCellType> Types)
{
    const TCellGraphic* g = BaseCellGraphic(ACol, ARow);
    return g && std::find(Types.begin(), Types.end(), g->CellType) != Types.end();
}

bool TExtStringGrid::HasControlGraphic(Integer ACol, Integer ARow)
{
    // The type is taken through GetCellType, which does not touch the shared row check box, unlike
    // the tests built on HasCellTypeIn.
    const TPoint base = BaseCell(ACol, ARow);
    switch (GetCellType(base.X, base.Y)) {
    case ctCheckBox:
    case ctDataCheckBox:
    case ctRadio:
    case ctButton:
    case ctVirtCheckBox:
    case ctRowCheckBox:
    case ctRadioButton:
    case ctTriStateCheckBox: return true;
    default: return false;
    }
}

bool TExtStringGrid::HasDataGraphic(Integer ACol, Integer ARow)
{
    const TPoint base = BaseCell(ACol, ARow);
    const TCellType t = GetCellType(base.X, base.Y);
    return t == ctDataCheckBox || t == ctDataImage || t == ctVirtCheckBox || t == ctRowCheckBox;
}

bool TExtStringGrid::HasCheckBox(Integer ACol, Integer ARow)
{
    return HasCellTypeIn(ACol, ARow, {ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctTriStateCheckBox});
}

bool TExtStringGrid::HasDataCheckBox(Integer ACol, Integer ARow)
{
    return HasCellTypeIn(ACol, ARow, {ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox});
}

bool TExtStringGrid::HasBalloon(Integer ACol, Integer ARow) { return HasCellTypeIn(ACol, ARow, {ctBalloon}); }
bool TExtStringGrid::IsRadio(Integer ACol, Integer ARow) { return HasCellTypeIn(ACol, ARow, {ctRadio}); }
bool TExtStringGrid::HasExpand(Integer ACol, Integer ARow) { return HasCellTypeIn(ACol, ARow, {ctExpand}); }
bool TExtStringGrid::HasProgress(Integer ACol, Integer ARow) { return HasCellTypeIn(ACol, ARow, {ctProgress}); }
bool TExtStringGrid::HasRating(Integer ACol, Integer ARow) { return HasCellTypeIn(ACol, ARow, {ctRating}); }
bool TExtStringGrid::HasScrollBar(Integer ACol, Integer ARow) { return HasCellTypeIn(ACol, ARow, {ctScrollbar}); }
bool TExtStringGrid::HasButton(Integer ACol, Integer ARow)
{
    return HasCellTypeIn(ACol, ARow, {ctButton, ctBitButton});
}

bool TExtStringGrid::HasRadioButton(Integer ACol, Integer ARow)
{
    const TPoint base = BaseCell(ACol, ARow);
    return GetCellType(base.X, base.Y) == ctRadioButton;
}

bool TExtStringGrid::HasDataImage(Integer ACol, Integer ARow)
{
    const TPoint base = BaseCell(ACol, ARow);
    return GetCellType(base.X, base.Y) == ctDataImage;
}

// --- attaching and removing --------------------------------------------------------------------

TCellGraphic* TExtStringGrid::CreateCellGraphic(Integer ACol, Integer ARow)
{
    // The cell's own slot, never the shared row check box GetCellGraphic may answer with: the
    // old record is freed only once the new one is stored.
    // Stored straight into the properties: no text is written around it, so a cell whose shown
    // text differs from its stored one keeps both.
    TCellGraphic* old = OwnCellGraphic(ACol, ARow);
    // The unique_ptr frees the new record should fetching the cell's properties or storing into
    // them throw; the old graphic is then still in place. The record comes back blank, and each
    // Add or Create method fills in the type and fields afterwards. Whatever graphic the cell had
    // before is replaced, whether a comment, a button or a bare marker.
    std::unique_ptr<TCellGraphic> record(new (RecordArena()) TCellGraphic());
    GetCellProperties(ACol, ARow)->SetGraphicObject(record.get(), record.get());
    delete old;
    // ACol is a real column while RepaintCell wants the displayed one, which differs once hidden
    // columns shift it.
    if (NumHiddenColumns() > 0 && MapRealToDisplCol(ACol) != ACol) RepaintCell(MapRealToDisplCol(ACol), ARow);
    return record.release();
}

bool TExtStringGrid::RemoveCellGraphic(Integer ACol, Integer ARow)
{
    // Works on the cell's own record, so the shared row check box can never be freed here, and an
    // object of another class in the slot is left alone.
    TCellGraphic* g = OwnCellGraphic(ACol, ARow);
    if (!g) return false;
    // The slot is emptied before the record is freed, so nothing that reads the cell in between
    // can reach a deleted record.
    GetGridObject(ACol, ARow)->SetGraphicObject(nullptr);
    delete g;
    // A grid being destroyed still frees its records here but no longer asks for painting.
    if (!(ComponentState() & csDestroying)) RepaintCell(MapRealToDisplCol(ACol), ARow);
    PickerValueWritten(ACol, ARow);
    return true;
}

bool TExtStringGrid::RemoveCellGraphicOfType(Integer ACol, Integer ARow, TCellType AType)
{
    // The type is tested first, so a cell with another kind of graphic keeps it and the answer is
    // false. In column 0 under HotmailRowSelect the type reads ctRowCheckBox, so the Remove
    // methods of the other kinds do nothing there.
    return GetCellType(ACol, ARow) == AType && RemoveCellGraphic(ACol, ARow);
}

// --- bitmaps, pictures, icons, interfaced cells ------------------------------------------------

TBitmap* TExtStringGrid::CreateBitmap(Integer ACol, Integer ARow, bool Transparent, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    // Ownership of the new bitmap moves into the record; the caller gets the pointer to draw into
    // and must not delete it. CreatePicture, CreateFilePicture, CreateIcon and CreateBitButton
    // work the same way.
    auto* bmp = static_cast<TBitmap*>(g->AdoptCellBitmap(std::make_unique<TBitmap>()));
    g->SetBitmap(bmp, Transparent, hal, val);
    return bmp;
}

void TExtStringGrid::AddBitmap(Integer ACol, Integer ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal,
                               TCellVAlign val)
{
    // The caller's bitmap goes in as a plain pointer, without the AdoptCellBitmap step by which
    // CreateBitmap hands over its own.
    CreateCellGraphic(ACol, ARow)->SetBitmap(ABmp, Transparent, hal, val);
}

TBitmap* TExtStringGrid::GetBitmap(Integer ACol, Integer ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // The type has to be checked because the record keeps other kinds' objects in the same place,
    // such as a bit button's glyph or an interfaced object. A bit button's glyph is therefore not
    // reported as the cell's bitmap.
    return g && g->CellType == ctBitmap ? g->Bitmap() : nullptr;
}

bool TExtStringGrid::HasBitmap(Integer ACol, Integer ARow) { return GetBitmap(ACol, ARow) != nullptr; }
bool TExtStringGrid::RemoveBitmap(Integer ACol, Integer ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctBitmap); }

void TExtStringGrid::AddInterfacedCell(Integer ACol, Integer ARow, TPersistent* AObject)
{
    CreateCellGraphic(ACol, ARow)->SetInterfacedCell(AObject);
}

TPersistent* TExtStringGrid::GetInterfacedCell(Integer ACol, Integer ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // CellBitmap holds objects of several classes, so the cast is checked and gives null when the
    // object is not a TPersistent.
    return g && g->CellType == ctInterface ? dynamic_cast<TPersistent*>(g->CellBitmap()) : nullptr;
}

bool TExtStringGrid::RemoveInterfacedCell(Integer ACol, Integer ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctInterface);
}

TPicture* TExtStringGrid::CreatePicture(Integer ACol, Integer ARow, bool Transparent, TStretchMode StretchMode,
                                        Integer Padding, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    auto* picture = static_cast<TPicture*>(g->AdoptCellBitmap(std::make_unique<TPicture>()));
    g->SetPicture(picture, Transparent, StretchMode, Padding, hal, val);
    return picture;
}

void TExtStringGrid::AddPicture(Integer ACol, Integer ARow, TPicture* APicture, bool Transparent,
                                TStretchMode StretchMode, Integer Padding, TCellHAlign hal, TCellVAlign val)
{
    CreateCellGraphic(ACol, ARow)->SetPicture(APicture, Transparent, StretchMode, Padding, hal, val);
}

TPicture* TExtStringGrid::GetPicture(Integer ACol, Integer ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // A file picture does not count as a picture: ctFilePicture cells answer null here and are
    // read through GetFilePicture.
    return g && g->CellType == ctPicture ? g->Picture() : nullptr;
}

bool TExtStringGrid::HasPicture(Integer ACol, Integer ARow) { return GetPicture(ACol, ARow) != nullptr; }
bool TExtStringGrid::RemovePicture(Integer ACol, Integer ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctPicture);
}

TFilePicture* TExtStringGrid::CreateFilePicture(Integer ACol, Integer ARow, bool Transparent, TStretchMode StretchMode,
                                                Integer Padding, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    auto* picture = static_cast<TFilePicture*>(g->AdoptCellBitmap(std::make_unique<TFilePicture>()));
    g->SetFilePicture(picture, Transparent, StretchMode, Padding, hal, val);
    return picture;
}

void TExtStringGrid::AddFilePicture(Integer ACol, Integer ARow, TFilePicture* AFilePicture, bool Transparent,
                                    TStretchMode StretchMode, Integer Padding, TCellHAlign hal, TCellVAlign val)
{
    CreateCellGraphic(ACol, ARow)->SetFilePicture(AFilePicture, Transparent, StretchMode, Padding, hal, val);
}

TFilePicture* TExtStringGrid::GetFilePicture(Integer ACol, Integer ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g && g->CellType == ctFilePicture ? g->FilePicture() : nullptr;
}

bool TExtStringGrid::RemoveFilePicture(Integer ACol, Integer ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctFilePicture);
}

TIcon* TExtStringGrid::CreateIcon(Integer ACol, Integer ARow, TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    // Icons have a holder of their own in the record, apart from the one shared by bitmaps and
    // pictures.
    TIcon* icon = g->AdoptCellIcon(std::make_unique<TIcon>());
    g->SetIcon(icon, hal, val);
    return icon;
}

void TExtStringGrid::AddIcon(Integer ACol, Integer ARow, TIcon* AIcon, TCellHAlign hal, TCellVAlign val)
{
    CreateCellGraphic(ACol, ARow)->SetIcon(AIcon, hal, val);
}

bool TExtStringGrid::RemoveIcon(Integer ACol, Integer ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctIcon); }

// --- progress, range, shapes, ratings ----------------------------------------------------------

void TExtStringGrid::AddProgressPie(Integer ACol, Integer ARow, TColor Color, Integer Value)
{
    // The kinds share the record's few fields, each with its own meaning: here CellAngle holds the
    // progress value and CellBitmapColor the pie's colour.
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    g->CellType = ctProgressPie;
    g->CellHAlign = haBeforeText;
    g->CellVAlign = vaTop;
    g->CellBitmapColor = Color;
    g->CellAngle = Value;
}

void TExtStringGrid::SetProgressPie(Integer ACol, Integer ARow, Integer Value)
{
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // Without this test the value would land in CellAngle of another kind, where it is a rating's
    // scale, a shape's form or a scroll bar's property.
    if (!g || g->CellType != ctProgressPie) return;
    g->CellAngle = Value;
    RepaintCell(MapRealToDisplCol(ACol), ARow);
}

bool TExtStringGrid::RemoveProgressPie(Integer ACol, Integer ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctProgressPie);
}

void TExtStringGrid::AddExtProgress(Integer ACol, Integer ARow, Integer Min, Integer Max)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    g->CellType = ctXPProgress;
    g->CellHAlign = haLeft;
    g->CellVAlign = vaTop;
    // The two marker fields hold the bar's minimum and maximum, as they do for ctProgress.
    g->CellErrFrom = Min;
    g->CellErrLen = Max;
}

bool TExtStringGrid::RemoveExtProgress(Integer ACol, Integer ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctXPProgress);
}

void TExtStringGrid::AddProgress(Integer ACol, Integer ARow, TColor FGColor, TColor BKColor)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    g->CellType = ctProgress;
    g->CellHAlign = haLeft;
    g->CellVAlign = vaTop;
    g->CellBitmapColor = FGColor;
    g->CellIconColor = BKColor;
    // The range is 0 to 100 until AddProgressFormatted puts its own over it.
    g->CellErrFrom = 0;
    g->CellErrLen = 100;
    // A bar shows a number, so under AutoNumAlign the cell is aligned right as numbers are.
    if (AutoNumAlign) SetAlignments(ACol, ARow, taRightJustify);
}

void TExtStringGrid::AddProgressEx(Integer ACol, Integer ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                                   TColor BKTextColor)
{
    AddProgress(ACol, ARow, FGColor, BKColor);
    // The record just made is fetched again through OwnCellGraphic: in column 0 under
    // HotmailRowSelect, GetCellGraphic would hand out the shared check box and the colours would
    // go there. CellBoolean sets these bars apart from the ones AddProgress makes alone.
    TCellGraphic* g = OwnCellGraphic(ACol, ARow);
    g->CellIndex = Integer(FGTextColor);
    g->CellAngle = Integer(BKTextColor);
    g->CellBoolean = true;
}

void TExtStringGrid::AddProgressFormatted(Integer ACol, Integer ARow, TColor FGColor, TColor FGTextColor,
                                          TColor BKColor, TColor BKTextColor, const String& Fmt, Integer Min,
                                          Integer Max)
{
    // The three methods build on each other and the order matters: AddProgressEx creates a fresh
    // record with the range 0 to 100, so Min, Max and Fmt have to be written after it.
    AddProgressEx(ACol, ARow, FGColor, FGTextColor, BKColor, BKTextColor);
    TCellGraphic* g = OwnCellGraphic(ACol, ARow);
    g->CellErrFrom = Min;
    g->CellErrLen = Max;
    g->CellText = Fmt;
}

bool TExtStringGrid::RemoveProgress(Integer ACol, Integer ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctProgress);
}

void TExtStringGrid::AddRangeIndicator(Integer ACol, Integer ARow, Integer Range, TColor NegColor, TColor PosColor,
                                       bool ShowValue)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    g->CellType = ctRangeIndicator;
    g->CellHAlign = haLeft;
    g->CellVAlign = vaTop;
    // CellIndex carries the range and the two colour fields the negative and positive colours. The
    // value itself is not stored in the record.
    g->CellIndex = Range;
    g->CellBitmapColor = NegColor;
    g->CellIconColor = PosColor;
    g->CellBoolean = ShowValue;
}

bool TExtStringGrid::RemoveRangeIndicator(Integer ACol, Integer ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctRangeIndicator);
}

void TExtStringGrid::AddShape(Integer ACol, Integer ARow, TCellShape Shape, TColor FillColor, TColor LineColor,
                              TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    g->CellType = ctShape;
    g->CellAngle = Integer(Shape);
    g->CellIndex = Integer(FillColor);
    g->CellBitmapColor = LineColor;
    g->CellHAlign = hal;
    g->CellVAlign = val;
    // Comes last so that the shape's fields are complete when the picker side is told of the new
    // value.
    PickerValueWritten(ACol, ARow);
}

void TExtStringGrid::SetShapeColor(Integer ACol, Integer ARow, TColor Value)
{
    // Having passed this test, the cell has a record of its own: column 0 under HotmailRowSelect
    // reads ctRowCheckBox and never gets further, so GetCellGraphic cannot give null or the shared
    // record below.
    if (GetCellType(ACol, ARow) != ctShape) return;
    GetCellGraphic(ACol, ARow)->CellIndex = Integer(Value);
    PickerValueWritten(ACol, ARow);
}

TColor TExtStringGrid::GetShapeColor(Integer ACol, Integer ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // The fill colour is kept as an integer in CellIndex and cast back here; clNone stands for a
    // cell without a shape.
    return g && g->CellType == ctShape ? TColor(g->CellIndex) : clNone;
}

bool TExtStringGrid::RemoveShape(Integer ACol, Integer ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctShape); }

void TExtStringGrid::AddRating(Integer ACol, Integer ARow, Integer Scale, TColor FillColor, TColor EmptyColor)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    g->CellType = ctRating;
    g->CellAngle = Scale;
    // haFull would normally stretch a graphic to the column, but CalcCellGraphicSize exempts
    // ratings and derives their width from the scale in CellAngle.
    g->CellHAlign = haFull;
    g->CellIndex = Integer(FillColor);
    g->CellBitmapColor = EmptyColor;
}

bool TExtStringGrid::RemoveRating(Integer ACol, Integer ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctRating); }

// --- comments and markers ----------------------------------------------------------------------

void TExtStringGrid::AddComment(Integer ACol, Integer ARow, const String& Comment)
{
    AddColorComment(ACol, ARow, Comment, m_controlLook->CommentColor());
}

void TExtStringGrid::AddColorComment(Integer ACol, Integer ARow, const String& Comment, TColor Color)
{
    // A comment is a graphic like any other, so adding one replaces the check box, button or image
    // the cell had.
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    g->CellType = ctComment;
    g->CellHAlign = haLeft;
    g->CellVAlign = vaTop;
    g->CellText = Comment;
    g->CellIndex = Integer(Color);
}

bool TExtStringGrid::IsComment(Integer ACol, Integer ARow, String& Comment)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    // Comment is left as it was when the cell has none, and GetComment relies on this to return an
    // empty string.
    if (!g || g->CellType != ctComment) return false;
    Comment = g->CellText;
    return true;
}

String TExtStringGrid::GetComment(Integer ACol, Integer ARow)
{
    String comment;
    IsComment(ACol, ARow, comment);
    return comment;
}

void TExtStringGrid::SetComment(Integer ACol, Integer ARow, const String& Value)
{
    // An existing comment gets the new text and keeps its colour, and a cell without a graphic
    // gets a comment in the default colour. A cell with another kind of graphic is left unchanged,
    // so the text does not displace a button or an image.
    TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g)
        AddComment(ACol, ARow, Value);
    else if (g->CellType == ctComment)
        g->CellText = Value;
}

bool TExtStringGrid::RemoveComment(Integer ACol, Integer ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctComment);
}

void TExtStringGrid::RemoveAllComments()
{
    // Every real column: the displayed count would leave the last ones out while others are hidden.
    String comment;
    for (Integer r = 0; r < RowCount(); ++r)
        for (Integer c = 0; c < TotalColCount(); ++c)
            if (IsComment(c, r, comment)) RemoveComment(c, r);
}

// A marker is a position and a length added to whatever graphic the cell has. A cell without one
// gets a ctEmpty record just to carry it, and an existing graphic keeps its type. The cell's own
// record is used because the shared row check box would lose the marker or show it for other rows.
void TExtStringGrid::AddMarker(Integer ACol, Integer ARow, Integer ErrPos, Integer ErrLen)
{
    TCellGraphic* g = OwnCellGraphic(ACol, ARow);
    if (!g) {
        g = CreateCellGraphic(ACol, ARow);
        g->CellType = ctEmpty;
    }
    g->CellErrFrom = ErrPos;
    g->CellErrLen = ErrLen;
    RepaintCell(MapRealToDisplCol(ACol), ARow);
}

void TExtStringGrid::RemoveMarker(Integer ACol, Integer ARow)
{
    TCellGraphic* g = OwnCellGraphic(ACol, ARow);
    if (!g) return;
    // A ctEmpty record was made by AddMarker only to carry the marker, so it goes altogether. The
    // removal repaints the cell itself and leaves g dangling, hence the return.
    if (g->CellType == ctEmpty) {
        RemoveCellGraphic(ACol, ARow);
        return;
    }
    g->CellErrFrom = 0;
    g->CellErrLen = 0;
    RepaintCell(MapRealToDisplCol(ACol), ARow);
}

void TExtStringGrid::RemoveAllMarkers()
{
    for (Integer r = 0; r < RowCount(); ++r)
        for (Integer c = 0; c < TotalColCount(); ++c) RemoveMarker(c, r);
}

void TExtStringGrid::GetMarker(Integer ACol, Integer ARow, Integer& ErrPos, Integer& ErrLen)
{
    // A cell without a graphic reads as position 0 and length 0, the same as one whose marker was
    // cleared.
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    ErrPos = g ? g->CellErrFrom : 0;
    ErrLen = g ? g->CellErrLen : 0;
}

// --- cell scroll bars --------------------------------------------------------------------------

void TExtStringGrid::AddScrollBar(Integer ACol, Integer ARow, bool AutoRange)
{
    // For a scroll bar CellIndex is the position, CellAngle and CellErrFrom are the pair
    // SetScrollProp writes as X and Y, starting at 0 and 100, and CellBoolean tells that the range
    // follows the cell.
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    g->CellType = ctScrollbar;
    g->CellAngle = 0;
    g->CellErrFrom = 100;
    g->CellBoolean = AutoRange;
    // The automatic range follows the cell at once, as it does on every later change.
    if (AutoRange) CellChanged(ACol, ARow);
}

bool TExtStringGrid::RemoveScrollBar(Integer ACol, Integer ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctScrollbar);
}

bool TExtStringGrid::HasAutoRangeScrollBar(Integer ACol, Integer ARow)
{
    const TCellGraphic* g = BaseCellGraphic(ACol, ARow);
    return g && g->CellType == ctScrollbar && g->CellBoolean;
}

void TExtStringGrid::SetScrollPosition(Integer ACol, Integer ARow, Integer Pos)
{
    // The bar is looked up in the merge's base cell, so the position can be set through any cell
    // of the merge. Cells without a scroll bar are ignored, since CellIndex means something else
    // in other kinds.
    TCellGraphic* g = BaseCellGraphic(ACol, ARow);
    if (!g || g->CellType != ctScrollbar) return;
    g->CellIndex = Pos;
    RepaintCell(MapRealToDisplCol(ACol), ARow);
}

Integer TExtStringGrid::GetScrollPosition(Integer ACol, Integer ARow)
{
    const TCellGraphic* g = BaseCellGraphic(ACol, ARow);
    // -1 tells a cell without a scroll bar from one scrolled to position 0.
    return g && g->CellType == ctScrollbar ? g->CellIndex : -1;
}

void TExtStringGrid::SetScrollProp(Integer ACol, Integer ARow, TPoint Prop)
{
    TCellGraphic* g = BaseCellGraphic(ACol, ARow);
    if (!g || g->CellType != ctScrollbar) return;
    // Only the two values are stored; unlike SetScrollPosition this asks for no repaint.
    g->CellAngle = Prop.X;
    g->CellErrFrom = Prop.Y;
}

TPoint TExtStringGrid::GetScrollProp(Integer ACol, Integer ARow)
{
    const TCellGraphic* g = BaseCellGraphic(ACol, ARow);
    if (!g || g->CellType != ctScrollbar) return {-1, -1};
    return {g->CellAngle, g->CellErrFrom};
}

// --- buttons -----------------------------------------------------------------------------------

void TExtStringGrid::AddButton(Integer ACol, Integer ARow, Integer bw, Integer bh, const String& Caption,
                               TCellHAlign hal, TCellVAlign val)
{
    CreateCellGraphic(ACol, ARow)->SetButton(bw, bh, Caption, hal, val);
}

void TExtStringGrid::AddBitButton(Integer ACol, Integer ARow, Integer bw, Integer bh, const String& Caption,
                                  TBitmap* Glyph, TCellHAlign hal, TCellVAlign val)
{
    CreateCellGraphic(ACol, ARow)->SetBitButton(bw, bh, Caption, Glyph, hal, val);
}

TBitmap* TExtStringGrid::CreateBitButton(Integer ACol, Integer ARow, Integer bw, Integer bh, const String& Caption,
                                         TCellHAlign hal, TCellVAlign val)
{
    TCellGraphic* g = CreateCellGraphic(ACol, ARow);
    auto* glyph = static_cast<TBitmap*>(g->AdoptCellBitmap(std::make_unique<TBitmap>()));
    g->SetBitButton(bw, bh, Caption, glyph, hal, val);
    return glyph;
}

bool TExtStringGrid::RemoveButton(Integer ACol, Integer ARow)
{
    // The cell holds one graphic, so at most one of the two calls removes something.
    // RemoveBitButton leaves plain buttons in place.
    return RemoveCellGraphicOfType(ACol, ARow, ctButton) || RemoveCellGraphicOfType(ACol, ARow, ctBitButton);
}

bool TExtStringGrid::RemoveBitButton(Integer ACol, Integer ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctBitButton);
}

void TExtStringGrid::RemoveAllButtons()
{
    // Runs over real columns, so buttons in hidden ones go too. HasButton answers for a merge's
    // base cell but RemoveButton looks at the cell's own slot, so within a merge the button goes
    // when the loop reaches the cell that holds it.
    for (Integer c = 0; c < TotalColCount(); ++c)
        for (Integer r = 0; r < RowCount(); ++r)
            if (HasButton(c, r)) RemoveButton(c, r);
}

void TExtStringGrid::SetButtonText(Integer ACol, Integer ARow, const String& Caption)
{
    // ACol is a displayed column here, unlike in AddButton: with real column 2 hidden, column 2
    // means real column 3. The record is looked up by the real column, while RepaintCell takes
    // ACol as it came.
    TCellGraphic* g = GetCellGraphic(MapDisplToRealCol(ACol), ARow);
    if (!g) return;
    g->CellText = Caption;
    RepaintCell(ACol, ARow);
}

String TExtStringGrid::GetButtonText(Integer ACol, Integer ARow)
{
    const TCellGraphic* g = GetCellGraphic(MapDisplToRealCol(ACol), ARow);
    return g ? g->CellText : String();
}

void TExtStringGrid::PushButton(Integer ACol, Integer ARow, bool Down)
{
    TCellGraphic* g = GetCellGraphic(MapDisplToRealCol(ACol), ARow);
    // Nodes are graphics too and keep their own state in the record, so a press must not overwrite
    // their CellBoolean.
    if (!g || g->CellType == ctNode) return;
    g->CellBoolean = Down;
    RepaintCell(ACol, ARow);
}

// Buttons and expand glyphs are laid out in the cell as it reads left to right: right to left
// the cell, and the place found in it, are the mirror image of what the window shows.
TRect TExtStringGrid::CellButtonRect(Integer ACol, Integer ARow)
{
    const TCellGraphic* g = GetCellGraphic(MapDisplToRealCol(ACol), ARow);
    if (!g) return {};
    const TRect cell = MirrorClientRect(CellRect(ACol, ARow));
    const Integer width = g->CellIndex & 0xFFFF;
    const Integer height = (g->CellIndex >> 16) & 0xFFFF;
    // CellValue is the button's offset in its cell and CellIndex its packed size. A cell at 100,
    // 50 with offset 5, 3 and size 0x00140050 gives a rectangle from 105, 53 to 185, 73.
    TRect r{cell.Left + g->CellValue.X, cell.Top + g->CellValue.Y, 0, 0};
    r.Right = r.Left + width;
    r.Bottom = r.Top + height;
    // A full alignment replaces offset and size on its axis with the cell's edges, so it has to
    // come after the rectangle is worked out from them.
    if (g->CellVAlign == vaFull) {
        r.Top = cell.Top;
        r.Bottom = cell.Bottom;
    }
    if (g->CellHAlign == haFull) {
        r.Left = cell.Left;
        r.Right = cell.Right;
    }
    return MirrorClientRect(r);
}

TRect TExtStringGrid::CellExpandRect(Integer ACol, Integer ARow)
{
    if (!HasExpand(MapDisplToRealCol(ACol), ARow)) return {};
    const TRect cell = MirrorClientRect(CellRect(ACol, ARow));
    // An 11 by 11 box, 2 pixels from the top and right edges: a cell whose right edge is 200 and
    // top is 40 gives 187, 42 to 198, 53. A cell without the glyph gives an empty rectangle, so no
    // point falls in it.
    return MirrorClientRect({cell.Right - 13, cell.Top + 2, cell.Right - 2, cell.Top + 13});
}

// --- images and rotated text -------------------------------------------------------------------

TCustomImageList* TExtStringGrid::GetCellImageList(Integer /*ACol*/, Integer /*ARow*/) { return GridImages; }

void TExtStringGrid::AddImageIdx(Integer ACol, Integer ARow, Integer Aidx, TCellHAlign hal, TCellVAlign val)
{
    // Without an image list nothing is created, and the graphic the cell already has stays.
    // AddDataImage and AddMultiImage start with the same test.
    if (!GridImages) return;
    CreateCellGraphic(ACol, ARow)->SetImageIdx(Aidx, hal, val);
    PickerValueWritten(ACol, ARow);
}

bool TExtStringGrid::RemoveImageIdx(Integer ACol, Integer ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctImageList);
}

Integer TExtStringGrid::GetImageIdx(Integer ACol, Integer ARow)
{
    // -1 means no image, either because the grid has no image list or because the cell's graphic
    // is of another kind.
    if (!GridImages || GetCellType(ACol, ARow) != ctImageList) return -1;
    return GetCellGraphic(ACol, ARow)->CellIndex;
}

void TExtStringGrid::SetImageIdx(Integer ACol, Integer ARow, Integer Value)
{
    if (!GridImages || GetCellType(ACol, ARow) != ctImageList) return;
    GetCellGraphic(ACol, ARow)->CellIndex = Value;
    PickerValueWritten(ACol, ARow);
}

void TExtStringGrid::AddDataImage(Integer ACol, Integer ARow, Integer Aidx, TCellHAlign hal, TCellVAlign val)
{
    if (!GridImages) return;
    CreateCellGraphic(ACol, ARow)->SetDataImage(Aidx, hal, val);
    // An empty cell gets the index as its text, so its value agrees with the image; text already
    // there is kept.
    if (GetCellEx(ACol, ARow).empty()) SetInts(ACol, ARow, Aidx);
    PickerValueWritten(ACol, ARow);
}

bool TExtStringGrid::RemoveDataImage(Integer ACol, Integer ARow)
{
    // The text is cleared only when a data image was really removed, so a cell with plain text or
    // another graphic loses nothing.
    if (!RemoveCellGraphicOfType(ACol, ARow, ctDataImage)) return false;
    SetCellEx(ACol, ARow, u"");
    return true;
}

void TExtStringGrid::AddMultiImage(Integer ACol, Integer ARow, Integer Dir, TCellHAlign hal, TCellVAlign val)
{
    if (!GridImages) return;
    // The list knows the cell it was made for; inserted, removed, moved or sorted rows carry it
    // along its column, and a moved column anywhere: it repaints where it is found now.
    CreateCellGraphic(ACol, ARow)
        ->SetMultiImage(ACol, ARow, Dir, hal, val, [this](TObject* List, Integer C, Integer R) {
            // The row is checked against RowCount first, because rows may have been deleted since
            // the list was made. The comparison is by the list's identity, so another list with
            // the same contents does not match. The callback keeps a pointer to the grid, which
            // therefore has to outlive its use.
            const auto holds = [&](Integer Row) { return Row < RowCount() && GetCellImages(C, Row) == List; };
            Integer row = R;
            // The remembered row is tried first, which suffices as long as rows have not moved;
            // only then is the column searched from the top.
            if (!holds(row)) {
                row = 0;
                while (row < RowCount() && !holds(row)) ++row;
            }
            // The search covers column C alone. A list no longer found there, for instance after
            // its column was moved, ends with row equal to RowCount, and the whole grid is
            // repainted instead.
            if (row < RowCount())
                RepaintCell(MapRealToDisplCol(C), row);
            else
                Invalidate();
        });
}

bool TExtStringGrid::RemoveMultiImage(Integer ACol, Integer ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctImages);
}

TIntList* TExtStringGrid::GetCellImages(Integer ACol, Integer ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    return g && g->CellType == ctImages ? g->IntList() : nullptr;
}

void TExtStringGrid::AddRotated(Integer ACol, Integer ARow, int16_t AAngle, const String& S)
{
    // The record has to exist before the text is written; it replaces any earlier graphic, whereas
    // SetRotated reuses the cell's record and writes no text.
    CreateCellGraphic(ACol, ARow)->SetAngle(AAngle);
    SetCellEx(ACol, ARow, S);
}

void TExtStringGrid::SetRotated(Integer ACol, Integer ARow, int16_t AAngle)
{
    TCellGraphic* g = OwnCellGraphic(ACol, ARow);
    (g ? g : CreateCellGraphic(ACol, ARow))->SetAngle(AAngle);
}

bool TExtStringGrid::IsRotated(Integer ACol, Integer ARow)
{
    Integer angle = 0;
    return IsRotated(ACol, ARow, angle);
}

bool TExtStringGrid::IsRotated(Integer ACol, Integer ARow, Integer& AAngle)
{
    // AAngle is written only when the answer is true. The overload without an angle passes a local
    // one and drops it.
    if (GetCellType(ACol, ARow) != ctRotated) return false;
    AAngle = GetCellGraphic(ACol, ARow)->CellAngle;
    return true;
}

bool TExtStringGrid::RemoveRotated(Integer ACol, Integer ARow)
{
    return RemoveCellGraphicOfType(ACol, ARow, ctRotated);
}

// Gives cells a number to sort by when they show graphics: image list cells use their image index,
// bitmaps and icons a number per object, and everything else gets -1. Cells sharing one bitmap
// object get equal keys.
Integer TExtStringGrid::GetGraphicSortKey(Integer ACol, Integer ARow)
{
    const TCellGraphic* g = GetCellGraphic(ACol, ARow);
    if (!g) return -1;
    const void* object = nullptr;
    switch (g->CellType) {
    case ctImageList: return g->CellIndex;
    case ctBitmap: object = g->CellBitmap(); break;
    case ctIcon: object = g->CellIcon(); break;
    default: return -1;
    }
    if (!object) return -1;
    // Numbers, not addresses: the order of first sight is the same on every run.
    auto [it, added] = m_graphicSortKeys.try_emplace(object, Integer(m_graphicSortKeys.size()));
    return it->second;
}

// --- hooks of this group -----------------------------------------------------------------------

bool TExtStringGrid::DoRatingChange(Integer ACol, Integer ARow, double& NewRate)
{
    // Starts as true, so without a handler the change goes through; a handler can refuse it by
    // clearing the flag. NewRate is the caller's own variable, not a copy.
    bool allow = true;
    if (OnRatingChange) OnRatingChange(this, ACol, ARow, NewRate, allow);
    return allow;
}

void TExtStringGrid::DoColorSelect(Integer ACol, Integer ARow, TColor AColor)
{
    // The handler gets the colour twice, as a value and as the text ColorToString makes of it.
    if (OnColorSelect) OnColorSelect(this, ACol, ARow, AColor, ColorToString(AColor));
}

void TExtStringGrid::DoImageSelect(Integer ACol, Integer ARow, Integer AIndex)
{
    if (OnImageSelect) OnImageSelect(this, ACol, ARow, AIndex);
}

}  // namespace gw
