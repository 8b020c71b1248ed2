// The cell graphic record: what each setter touches, the angle rule, picture sizing, what the
// record frees when it goes, and the copy rule.
#include "grid/foundation/cell_properties.h"
#include "grid/foundation/file_picture.h"
#include "grid/model/cell_graphic.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/image_formats.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"
#include "tests/grid/model/counted.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace gw {
namespace {

// --- Counting fakes ----------------------------------------------------------------------------

using test::Counted;

// An object that paints its cell itself.
class TPainter : public TPersistent, public ICellPainter {
public:
    // Painting is left empty because the tests here ask a painter for its size and never draw a
    // cell.
    void Draw(TCanvas&, const TRect&, Integer, Integer, bool, TExtStringGrid*) override {}
    // PainterIsFoundOnlyOnObjectsThatPaint reads this 7 back through the record's Painter(), which
    // shows that the pointer found there leads to this object's own painter half.
    Integer GetWidth() const override { return 7; }
    Integer GetHeight() const override { return 9; }
    bool IsBackground() const override { return false; }
};

// The objects of one test: those a caller supplies (kept alive by the test) and those the record
// is given to own; every one counts its destruction in Deaths.
class Objects {
public:
    // Counted objects and token deleters both report here, so an Objects must outlive every record
    // its objects are attached to. It stands before m_kept on purpose: members go in reverse
    // order, so the kept objects are destroyed while the counter still exists.
    int Deaths = 0;

    // Gives out a bare pointer while ownership stays in m_kept. A death counted during a test
    // therefore means the record freed something that was not its own, because the kept objects
    // live until the Objects itself goes.
    template <class T>
    T* Supplied()
    {
        // The pointer has to be taken before the move into m_kept, which leaves made empty.
        auto made = std::make_unique<Counted<T>>(Deaths);
        T* raw = made.get();
        m_kept.push_back(std::move(made));
        return raw;
    }
    // Ownership goes to the caller and nothing is kept here, so the death is counted when whoever
    // adopted the object frees it. The result is typed as T while the object is a Counted<T>, so
    // the count depends on T having a virtual destructor.
    template <class T>
    std::unique_ptr<T> Created()
    {
        return std::make_unique<Counted<T>>(Deaths);
    }
    // A token whose last copy going away counts as a death.
    std::shared_ptr<int> Token()
    {
        // The deleter runs once, when the last copy goes, however many times the callback holding
        // the token is copied. It captures this, so the Objects may not go before the last copy
        // does.
        return std::shared_ptr<int>(new int(0), [this](int* p) {
            delete p;
            ++Deaths;
        });
    }

private:
    // One list holds every kind of supplied object through the common base, which is why each T
    // given to Supplied has to derive from TObject.
    std::vector<std::unique_ptr<TObject>> m_kept;
};

// --- Destructor rows ---------------------------------------------------------------------------

// The way the grid attaches objects: supplied ones through the setter, created ones adopted first
// and then handed to the same setter.
struct DestructorRow {
    const char* Name;
    // Attaching must not free anything: the test asserts zero deaths right after this call. That
    // also covers the created rows, where the setter is handed an object the record already holds.
    std::function<void(TCellGraphic&, Objects&)> Attach;
    // True expects exactly one death when the record goes, false expects none; a second free of
    // the same object would fail the row too.
    bool Freed;
};

// Gives the object to the record and answers it with its own type again, ready to be passed to a
// setter. The cast is unchecked and relies on AdoptCellBitmap answering the object it was just
// given.
template <class T>
T* Adopt(TCellGraphic& G, std::unique_ptr<T> Object)
{
    return static_cast<T*>(G.AdoptCellBitmap(std::move(Object)));
}

// To be called after the check box or radio button setter, since those setters write 0 to
// CellAngle and would wipe the 1 set here. The string list goes into the same slot a bitmap would
// use.
void AddBalloon(TCellGraphic& G, Objects& O)
{
    G.CellAngle = 1;
    Adopt(G, O.Created<TStringList>());
}

// The lambdas capture nothing from outside and get the record and the Objects as arguments, so
// each row runs on a fresh pair and no death carries over to the next.
std::vector<DestructorRow> DestructorRows()
{
    return {
        {"bitmap supplied",
         [](TCellGraphic& g, Objects& o) { g.SetBitmap(o.Supplied<TBitmap>(), false, haLeft, vaTop); }, false},
        {"bitmap created",
         [](TCellGraphic& g, Objects& o) { g.SetBitmap(Adopt(g, o.Created<TBitmap>()), false, haLeft, vaTop); }, true},
        {"icon supplied", [](TCellGraphic& g, Objects& o) { g.SetIcon(o.Supplied<TIcon>(), haLeft, vaTop); }, false},
        {"icon created",
         [](TCellGraphic& g, Objects& o) { g.SetIcon(g.AdoptCellIcon(o.Created<TIcon>()), haLeft, vaTop); }, true},
        {"radio items supplied",
         [](TCellGraphic& g, Objects& o) {
             // The type is written by hand and the list goes straight into the bitmap slot,
             // without one of the Set calls that write both together.
             g.CellType = ctRadio;
             g.SetCellBitmap(o.Supplied<TStringList>());
         },
         false},
        {"radio items created",
         [](TCellGraphic& g, Objects& o) {
             g.CellType = ctRadio;
             Adopt(g, o.Created<TStringList>());
         },
         true},
        {"picture supplied",
         [](TCellGraphic& g, Objects& o) { g.SetPicture(o.Supplied<TPicture>(), false, noStretch, 0, haLeft, vaTop); },
         false},
        {"picture created",
         [](TCellGraphic& g, Objects& o) {
             // The adoption is an argument, so it is finished before SetPicture starts. The setter
             // then meets a pointer the record already owns and must keep it rather than free it
             // as a replaced object.
             g.SetPicture(Adopt(g, o.Created<TPicture>()), false, noStretch, 0, haLeft, vaTop);
         },
         true},
        {"file picture supplied",
         [](TCellGraphic& g, Objects& o) {
             g.SetFilePicture(o.Supplied<TFilePicture>(), false, noStretch, 0, haLeft, vaTop);
         },
         false},
        {"file picture created",
         [](TCellGraphic& g, Objects& o) {
             g.SetFilePicture(Adopt(g, o.Created<TFilePicture>()), false, noStretch, 0, haLeft, vaTop);
         },
         true},
        {"button glyph supplied",
         [](TCellGraphic& g, Objects& o) { g.SetBitButton(20, 10, u"Go", o.Supplied<TBitmap>(), haLeft, vaTop); },
         false},
        {"button glyph created",
         [](TCellGraphic& g, Objects& o) {
             g.SetBitButton(20, 10, u"Go", Adopt(g, o.Created<TBitmap>()), haLeft, vaTop);
         },
         true},
        {"image indexes",
         [](TCellGraphic& g, Objects& o) {
             // The record makes its own list here, so no counted object can be handed in. The
             // token inside the callback stands for it: the callback parameter is gone once the
             // call returns, so zero deaths after attaching shows the record kept a copy, and one
             // death later shows it let that copy go.
             g.SetMultiImage(1, 2, 0, haLeft, vaTop, [token = o.Token()](TObject*, Integer, Integer) {});
         },
         true},
        {"balloon",
         [](TCellGraphic& g, Objects& o) {
             // A balloon as the cell's own type, with no angle set; the three rows below combine a
             // balloon with another type instead and mark it through CellAngle.
             g.CellType = ctBalloon;
             Adopt(g, o.Created<TStringList>());
         },
         true},
        {"check box with balloon",
         [](TCellGraphic& g, Objects& o) {
             g.SetCheckBox(true, false, false, haLeft, vaTop);
             AddBalloon(g, o);
         },
         true},
        {"data check box with balloon",
         [](TCellGraphic& g, Objects& o) {
             g.SetCheckBox(true, true, false, haLeft, vaTop);
             AddBalloon(g, o);
         },
         true},
        {"radio button with balloon",
         [](TCellGraphic& g, Objects& o) {
             g.SetRadioButton(true, false, haLeft, vaTop);
             AddBalloon(g, o);
         },
         true},
        {"painter", [](TCellGraphic& g, Objects& o) { g.SetInterfacedCell(o.Supplied<TPainter>()); }, false},
        // A copy says "created" but holds nothing of its source: its own supplied bitmap stays.
        {"created flag copied onto a supplied bitmap",
         [](TCellGraphic& g, Objects& o) {
             g.SetBitmap(o.Supplied<TBitmap>(), false, haLeft, vaTop);
             TCellGraphic source;
             // The flag is set by hand on a record that holds no object, so the copy receives the
             // word "created" without anything to go with it.
             source.CellCreated = true;
             g.Assign(&source);
             // Without this check the row would also pass if Assign left the flag alone, and would
             // then prove nothing. A failure leaves the lambda, not the whole test, so the
             // remaining rows still run.
             ASSERT_TRUE(g.CellCreated);
         },
         false},
    };
}

TEST(CellGraphicDestructor, FreesWhatItCreatedAndNothingElse)
{
    for (const DestructorRow& row : DestructorRows()) {
        SCOPED_TRACE(row.Name);
        // Declared before the record, so that even when the ASSERT below leaves the test early the
        // record is destroyed first and the counter is still there.
        Objects objects;
        auto graphic = std::make_unique<TCellGraphic>();
        row.Attach(*graphic, objects);
        ASSERT_EQ(objects.Deaths, 0) << "nothing dies while it is attached";
        graphic.reset();
        // Read while objects is still alive: the supplied ones die with it at the end of the loop
        // body and would otherwise be counted as well.
        EXPECT_EQ(objects.Deaths, row.Freed ? 1 : 0);
    }
}

TEST(CellGraphicDestructor, ReplacingACreatedObjectFreesItOnce)
{
    Objects objects;
    auto graphic = std::make_unique<TCellGraphic>();
    // The record owns this first bitmap, so the second SetBitmap has to free it at once, while the
    // supplied one replacing it must stay out of the record's ownership.
    graphic->SetBitmap(Adopt(*graphic, objects.Created<TBitmap>()), false, haLeft, vaTop);
    TBitmap* supplied = objects.Supplied<TBitmap>();
    graphic->SetBitmap(supplied, false, haLeft, vaTop);
    EXPECT_EQ(objects.Deaths, 1);
    EXPECT_EQ(graphic->CellBitmap(), supplied);
    graphic.reset();
    // Still one: the record's end neither frees the created bitmap a second time nor touches the
    // supplied one, even though the record did own an object earlier.
    EXPECT_EQ(objects.Deaths, 1);
}

// The cell's properties own the record and, through it, what the record created.
TEST(CellGraphicDestructor, GoesWithTheCellProperties)
{
    Objects objects;
    auto properties = std::make_unique<TCellProperties>(nullptr, 0, 0);
    // Made with a bare new because the properties take it over below; a delete here as well would
    // free it twice.
    auto* graphic = new TCellGraphic;
    graphic->SetPicture(Adopt(*graphic, objects.Created<TPicture>()), true, Stretch, 2, haCenter, vaCenter);
    properties->SetGraphicObject(graphic);
    properties.reset();
    // The one death needs both links of the chain: the properties freeing the record, and the
    // record freeing the picture it adopted.
    EXPECT_EQ(objects.Deaths, 1);
}

// --- Setters -----------------------------------------------------------------------------------

// Everything a setter may touch, compared as a whole.
struct Fields {
    TCellType Type;
    TCellVAlign VAlign;
    TCellHAlign HAlign;
    Integer Index;
    bool Transparent;
    bool Created;
    bool Boolean;
    Integer Angle;
    TPoint Value;
    Integer ErrFrom;
    Integer ErrLen;
    String Text;
    TCellVar Var;
    TCheckBoxState State;
    // The two object fields are compared by address, so a setter passes by storing the very object
    // it was given, not an equal one.
    TObject* Bitmap;
    TIcon* Icon;
    TColor BitmapColor;
    TColor IconColor;
    // Being defaulted, the comparison takes in any field added later; Read and the setter rows
    // then have to supply it.
    friend bool operator==(const Fields&, const Fields&) = default;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Fields. It makes a
// failed comparison readable; the variant is shown by the index of the alternative it holds.
void PrintTo(const Fields& f, std::ostream* os)
{
    *os << "type " << int(f.Type) << " valign " << int(f.VAlign) << " halign " << int(f.HAlign) << " index " << f.Index
        << " transparent " << f.Transparent << " created " << f.Created << " boolean " << f.Boolean << " angle "
        << f.Angle << " value " << f.Value.X << "," << f.Value.Y << " err " << f.ErrFrom << "+" << f.ErrLen << " text "
        << StringToUtf8(f.Text) << " var#" << f.Var.index() << " state " << int(f.State) << " bitmap " << f.Bitmap
        << " icon " << f.Icon;
}

Fields Read(const TCellGraphic& g)
{
    // The values are matched to Fields by position alone, so both lists must keep one order.
    // Swapping neighbours of the same type, such as the three bools or the two error numbers,
    // would still compile.
    return {g.CellType,    g.CellVAlign,        g.CellHAlign,   g.CellIndex,   g.CellTransparent, g.CellCreated,
            g.CellBoolean, g.CellAngle,         g.CellValue,    g.CellErrFrom, g.CellErrLen,      g.CellText,
            g.CellVar,     g.CellCheckBoxState, g.CellBitmap(), g.CellIcon(),  g.CellBitmapColor, g.CellIconColor};
}

// A record whose every field holds a value no setter writes.
void FillSentinels(TCellGraphic& g)
{
    // CellCreated and the two object slots are not filled and keep the new record's false and
    // null. The bools are set to true, which is why the setter rows pass false: a write of true
    // could not be told from no write.
    g.CellType = ctValue;
    g.CellVAlign = vaAboveText;
    g.CellHAlign = haAfterText;
    // MultiImageOwnsAListOfItsCellThatReportsChanges looks for this same 777 to show that
    // SetMultiImage leaves the index alone.
    g.CellIndex = 777;
    g.CellTransparent = true;
    g.CellBoolean = true;
    g.CellAngle = 55;
    g.CellValue = {3, 4};
    g.CellErrFrom = 5;
    g.CellErrLen = 6;
    g.CellText = u"x";
    g.CellVar = Integer(9);
    g.CellCheckBoxState = cbGrayed;
    g.CellBitmapColor = 0x111111;
    g.CellIconColor = 0x222222;
}

struct SetterRow {
    // Apply works on the record and Expect on a snapshot of it taken beforehand. A field that
    // Expect does not mention must therefore still hold its sentinel, and that is how a stray
    // write is caught.
    const char* Name;
    std::function<void(TCellGraphic&)> Apply;
    // The sentinel fields as the setter must leave them.
    std::function<void(Fields&)> Expect;
};

TEST(CellGraphicSetters, SetTheTypeAndTheirFieldsAndNothingElse)
{
    // The lambdas below capture these by reference and hand over their addresses as supplied
    // objects. They live on the stack, so no record may ever own or delete them.
    TBitmap bitmap;
    TIcon icon;
    TPicture picture;
    TFilePicture filePicture;
    TPainter painter;
    const std::vector<SetterRow> rows = {
        {"SetInterfacedCell", [&](TCellGraphic& g) { g.SetInterfacedCell(&painter); },
         [&](Fields& f) {
             f.Type = ctInterface;
             f.Bitmap = &painter;
         }},
        {"SetBitmap", [&](TCellGraphic& g) { g.SetBitmap(&bitmap, false, haCenter, vaBottom); },
         [&](Fields& f) {
             f.Type = ctBitmap;
             f.Bitmap = &bitmap;
             f.Transparent = false;
             f.HAlign = haCenter;
             f.VAlign = vaBottom;
         }},
        {"SetButton", [](TCellGraphic& g) { g.SetButton(70, 20, u"OK", haRight, vaCenter); },
         [](Fields& f) {
             f.Type = ctButton;
             f.HAlign = haRight;
             f.VAlign = vaCenter;
             // Width and height share one number, the height in the upper 16 bits and the width in
             // the lower: 20 * 65536 + 70 = 1310790. The Boolean goes to false as well, although
             // the call has no argument for it.
             f.Index = 20 * 65536 + 70;
             f.Boolean = false;
             f.Text = u"OK";
         }},
        {"SetBitButton", [&](TCellGraphic& g) { g.SetBitButton(70, 20, u"OK", &bitmap, haRight, vaCenter); },
         [&](Fields& f) {
             f.Type = ctBitButton;
             f.HAlign = haRight;
             f.VAlign = vaCenter;
             f.Index = 20 * 65536 + 70;
             f.Boolean = false;
             f.Text = u"OK";
             f.Bitmap = &bitmap;
         }},
        {"SetPicture",
         [&](TCellGraphic& g) { g.SetPicture(&picture, false, ShrinkWithAspectRatio, 3, haFull, vaFull); },
         [&](Fields& f) {
             f.Type = ctPicture;
             f.HAlign = haFull;
             f.VAlign = vaFull;
             f.Bitmap = &picture;
             f.Transparent = false;
             // Picture types reuse two general fields: the angle holds the stretch mode and the
             // index the padding. ExpectSizes writes the same two directly.
             f.Angle = ShrinkWithAspectRatio;
             f.Index = 3;
         }},
        {"SetFilePicture", [&](TCellGraphic& g) { g.SetFilePicture(&filePicture, false, Shrink, 4, haLeft, vaTop); },
         [&](Fields& f) {
             f.Type = ctFilePicture;
             f.HAlign = haLeft;
             f.VAlign = vaTop;
             f.Bitmap = &filePicture;
             f.Transparent = false;
             f.Angle = Shrink;
             f.Index = 4;
         }},
        {"SetCheckBox data", [](TCellGraphic& g) { g.SetCheckBox(false, true, false, haBeforeText, vaUnderText); },
         [](Fields& f) {
             // The second bool of the call picks the type, data box here and plain box in the next
             // row. Both also reset the angle from the sentinel 55 to 0.
             f.Type = ctDataCheckBox;
             f.Angle = 0;
             f.Boolean = false;
             f.HAlign = haBeforeText;
             f.VAlign = vaUnderText;
             f.Transparent = false;
         }},
        {"SetCheckBox plain", [](TCellGraphic& g) { g.SetCheckBox(false, false, false, haLeft, vaTop); },
         [](Fields& f) {
             f.Type = ctCheckBox;
             f.Angle = 0;
             f.Boolean = false;
             f.HAlign = haLeft;
             f.VAlign = vaTop;
             f.Transparent = false;
         }},
        {"SetCheckBox tri-state", [](TCellGraphic& g) { g.SetCheckBox(cbChecked, false, haLeft, vaTop); },
         [](Fields& f) {
             // A TCheckBoxState as first argument selects another overload. It keeps the value in
             // State, sets Boolean to false, and leaves the angle at its sentinel, unlike the
             // two-state boxes.
             f.Type = ctTriStateCheckBox;
             f.State = cbChecked;
             f.Boolean = false;
             f.HAlign = haLeft;
             f.VAlign = vaTop;
             f.Transparent = false;
         }},
        {"SetRadioButton", [](TCellGraphic& g) { g.SetRadioButton(false, false, haCenter, vaCenter); },
         [](Fields& f) {
             f.Type = ctRadioButton;
             f.Angle = 0;
             f.Boolean = false;
             f.HAlign = haCenter;
             f.VAlign = vaCenter;
             f.Transparent = false;
         }},
        {"SetIcon", [&](TCellGraphic& g) { g.SetIcon(&icon, haRight, vaBottom); },
         [&](Fields& f) {
             f.Type = ctIcon;
             // An icon has a slot of its own, so Bitmap stays null in this row.
             f.Icon = &icon;
             f.HAlign = haRight;
             f.VAlign = vaBottom;
         }},
        {"SetDataImage", [](TCellGraphic& g) { g.SetDataImage(3, haLeft, vaTop); },
         [](Fields& f) {
             f.Type = ctDataImage;
             f.Index = 3;
             f.HAlign = haLeft;
             f.VAlign = vaTop;
         }},
        {"SetImageIdx", [](TCellGraphic& g) { g.SetImageIdx(4, haLeft, vaTop); },
         [](Fields& f) {
             f.Type = ctImageList;
             f.Index = 4;
             f.HAlign = haLeft;
             f.VAlign = vaTop;
         }},
        {"SetAngle", [](TCellGraphic& g) { g.SetAngle(-90); },
         [](Fields& f) {
             f.Type = ctRotated;
             // -90 + 360 = 270; the angle is stored already normalised, not as passed.
             f.Angle = 270;
         }},
    };
    for (const SetterRow& row : rows) {
        SCOPED_TRACE(row.Name);
        TCellGraphic graphic;
        FillSentinels(graphic);
        // The snapshot must be taken after the sentinels are filled and before Apply runs; taken
        // later it would contain the setter's own writes and hide them.
        Fields expected = Read(graphic);
        row.Expect(expected);
        row.Apply(graphic);
        EXPECT_EQ(Read(graphic), expected);
    }
}

TEST(CellGraphicSetters, MultiImageOwnsAListOfItsCellThatReportsChanges)
{
    TCellGraphic graphic;
    FillSentinels(graphic);
    std::vector<std::tuple<Integer, Integer>> reports;
    // The column and row given here come back with each report, so the list has to remember which
    // cell it belongs to.
    graphic.SetMultiImage(3, 8, 1, haRight, vaBottom,
                          [&](TObject*, Integer ACol, Integer ARow) { reports.emplace_back(ACol, ARow); });
    EXPECT_EQ(graphic.CellType, ctImages);
    EXPECT_FALSE(graphic.CellBoolean) << "direction 1 stacks the images";
    EXPECT_TRUE(graphic.CellCreated);
    EXPECT_EQ(graphic.CellHAlign, haRight);
    EXPECT_EQ(graphic.CellVAlign, vaBottom);
    EXPECT_EQ(graphic.CellIndex, 777) << "untouched";
    TIntList* list = graphic.IntList();
    ASSERT_NE(list, nullptr);
    // The report carries the cell (3,8), not the added value 5, and one Add makes exactly one
    // report.
    list->Add(5);
    EXPECT_EQ(reports, (std::vector<std::tuple<Integer, Integer>>{{3, 8}}));

    TCellGraphic sideBySide;
    // Direction 0 gives the opposite flag to direction 1 above. A null callback is accepted when
    // the list is made; nothing is added to this one.
    sideBySide.SetMultiImage(0, 0, 0, haLeft, vaTop, nullptr);
    EXPECT_TRUE(sideBySide.CellBoolean);
}

TEST(CellGraphicSetters, ButtonSizeKeepsTheWidthInTheLowWord)
{
    TCellGraphic graphic;
    graphic.SetButton(0x12345, 3, u"", haLeft, vaTop);
    // The width is cut to its low 16 bits, 0x12345 to 0x2345, so its excess does not spill into
    // the height: 0x30000 + 0x2345 = 0x32345.
    EXPECT_EQ(graphic.CellIndex, (3 << 16) | 0x2345);
}

TEST(CellGraphicSetters, AngleIsBroughtIntoZeroTo360)
{
    // The results fit taking 360 off while the angle is above 360 and adding it while below 0. So
    // 360 and 720 end at 360 rather than 0, while -360 ends at 0. The ends of the 16-bit range are
    // included: 32767 - 91 * 360 = 7, and -32768 + 92 * 360 = 352.
    const std::vector<std::pair<int16_t, Integer>> cases = {
        {-90, 270}, {720, 360}, {360, 360},  {0, 0},     {-1, 359},
        {361, 1},   {-360, 0},  {-361, 359}, {32767, 7}, {-32768, 352},
    };
    for (auto [angle, expected] : cases) {
        TCellGraphic graphic;
        graphic.SetAngle(angle);
        EXPECT_EQ(graphic.CellAngle, expected) << angle;
        EXPECT_EQ(graphic.CellType, ctRotated);
    }
}

TEST(CellGraphic, CreatedEmptyAndUntyped)
{
    TCellGraphic graphic;
    // FillSentinels relies on some of these defaults, as it leaves the created flag and both
    // object slots as they come.
    EXPECT_EQ(graphic.CellType, ctNone);
    EXPECT_FALSE(graphic.CellCreated);
    EXPECT_EQ(graphic.CellHAlign, haLeft);
    EXPECT_EQ(graphic.CellVAlign, vaTop);
    EXPECT_EQ(graphic.CellIndex, 0);
    EXPECT_EQ(graphic.CellBitmap(), nullptr);
    EXPECT_EQ(graphic.CellIcon(), nullptr);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(graphic.CellVar));
    EXPECT_EQ(graphic.ClassName(), u"TCellGraphic") << "the cell properties free graphics by this name";
}

TEST(CellGraphic, PainterIsFoundOnlyOnObjectsThatPaint)
{
    TPainter painter;
    TBitmap bitmap;
    TCellGraphic graphic;
    graphic.SetInterfacedCell(&painter);
    ASSERT_NE(graphic.Painter(), nullptr);
    EXPECT_EQ(graphic.Painter()->GetWidth(), 7);
    // The setter takes an object that cannot paint, and Painter() then answers null, so a caller
    // has to test the result even when the type is ctInterface.
    graphic.SetInterfacedCell(&bitmap);
    EXPECT_EQ(graphic.Painter(), nullptr);
    // The typed getters go by the class of the object held, not by CellType, which is still
    // ctInterface here.
    EXPECT_EQ(graphic.Bitmap(), &bitmap);
    EXPECT_EQ(graphic.Picture(), nullptr);
}

// --- Assign ------------------------------------------------------------------------------------

TEST(CellGraphicAssign, CopiesPlainFieldsAndLeavesObjectsColoursVarAndStateAlone)
{
    Objects objects;
    TCellGraphic source;
    source.SetButton(40, 12, u"Copy", haRight, vaBottom);
    source.CellBoolean = true;
    source.CellTransparent = true;
    source.CellAngle = 33;
    source.CellValue = {10, 20};
    source.CellErrFrom = 2;
    source.CellErrLen = 5;
    // Source and target get different values, here even different alternatives of the variant, so
    // a copy of a field that should stay alone cannot go unnoticed.
    source.CellVar = true;
    source.CellCheckBoxState = cbChecked;
    source.CellBitmapColor = clRed;
    source.CellIconColor = clBlue;
    // Adopting is what turns the source's CellCreated on; the test never sets it by hand, yet
    // expects it in the target below.
    Adopt(source, objects.Created<TBitmap>());
    source.AdoptCellIcon(objects.Created<TIcon>());

    // Held by pointer so that the target can go before the source does, which lets the last check
    // count the target's frees alone.
    auto target = std::make_unique<TCellGraphic>();
    TBitmap* own = objects.Supplied<TBitmap>();
    target->SetBitmap(own, false, haLeft, vaTop);
    target->CellVar = Integer(-1);
    target->CellCheckBoxState = cbGrayed;
    target->CellBitmapColor = clGreen;
    target->Assign(&source);

    EXPECT_EQ(target->CellType, ctButton);
    EXPECT_EQ(target->CellHAlign, haRight);
    EXPECT_EQ(target->CellVAlign, vaBottom);
    EXPECT_EQ(target->CellIndex, source.CellIndex);
    EXPECT_TRUE(target->CellTransparent);
    EXPECT_TRUE(target->CellBoolean);
    EXPECT_EQ(target->CellAngle, 33);
    EXPECT_EQ(target->CellValue, (TPoint{10, 20}));
    EXPECT_EQ(target->CellErrFrom, 2);
    EXPECT_EQ(target->CellErrLen, 5);
    EXPECT_EQ(target->CellText, u"Copy");
    EXPECT_TRUE(target->CellCreated);

    EXPECT_EQ(target->CellBitmap(), own);
    EXPECT_EQ(target->CellIcon(), nullptr);
    EXPECT_EQ(target->CellVar, TCellVar(Integer(-1)));
    EXPECT_EQ(target->CellCheckBoxState, cbGrayed);
    EXPECT_EQ(target->CellBitmapColor, clGreen);
    // The target's icon colour was never set, so 0 is its starting value and shows that the
    // source's clBlue was not taken over.
    EXPECT_EQ(target->CellIconColor, 0);

    target.reset();
    EXPECT_EQ(objects.Deaths, 0) << "the copy frees neither its supplied bitmap nor the source's objects";
}

TEST(CellGraphicAssign, RefusesOtherClasses)
{
    TCellGraphic graphic;
    TBitmap bitmap;
    EXPECT_THROW(graphic.Assign(&bitmap), EConvertError);
    // Null is refused in the same way as a foreign class, not taken as a request to clear the
    // record.
    EXPECT_THROW(graphic.Assign(nullptr), EConvertError);
}

// --- Picture size ------------------------------------------------------------------------------

struct SizeCase {
    // The record keeps the mode as a plain number in CellAngle, so a row may also use a value
    // outside the named modes.
    TStretchMode Mode;
    TPoint Natural;
    TPoint Area;
    Integer Padding;
    TPoint Expected;
};

// Both picture tests walk this one table, which holds a TPicture and a TFilePicture to the same
// sizing rules.
const std::vector<SizeCase>& SizeCases()
{
    // With aspect ratio kept, the smaller of the two ratios wins: 100x50 in 60x60 gives 0.6 and
    // 1.2, so 60x30. With padding 5 the room is 55x55, the ratio 0.55, and the height 27.5 rounds
    // to 28. Plain Shrink sets both sides to the room as soon as one side is too big: 56x50 in
    // 55x55 becomes 55x55, so its height grows.
    static const std::vector<SizeCase> cases = {
        {noStretch, {100, 50}, {60, 60}, 0, {100, 50}},
        {Stretch, {100, 50}, {60, 60}, 0, {60, 60}},
        {StretchWithAspectRatio, {100, 50}, {60, 60}, 0, {60, 30}},
        {Shrink, {100, 50}, {60, 60}, 0, {60, 60}},
        {ShrinkWithAspectRatio, {100, 50}, {60, 60}, 0, {60, 30}},
        {noStretch, {100, 50}, {200, 200}, 0, {100, 50}},
        {Stretch, {100, 50}, {200, 200}, 0, {200, 200}},
        {StretchWithAspectRatio, {100, 50}, {200, 200}, 0, {200, 100}},
        {Shrink, {100, 50}, {200, 200}, 0, {100, 50}},
        {ShrinkWithAspectRatio, {100, 50}, {200, 200}, 0, {100, 50}},
        // A tall picture takes the height's ratio the other way round.
        {StretchWithAspectRatio, {50, 100}, {60, 60}, 0, {30, 60}},
        {ShrinkWithAspectRatio, {50, 100}, {60, 60}, 0, {30, 60}},
        // Padding comes off each side of the area once.
        {Stretch, {100, 50}, {60, 60}, 5, {55, 55}},
        {Shrink, {50, 50}, {60, 60}, 5, {50, 50}},
        {Shrink, {56, 50}, {60, 60}, 5, {55, 55}},
        {StretchWithAspectRatio, {100, 50}, {60, 60}, 5, {55, 28}},
        // Halves round to the even neighbour: 12.5 gives 12, 17.5 gives 18.
        {StretchWithAspectRatio, {100, 25}, {50, 50}, 0, {50, 12}},
        {StretchWithAspectRatio, {100, 35}, {50, 50}, 0, {50, 18}},
        // Fitting exactly is fitting; one pixel more is not.
        {Shrink, {60, 60}, {60, 60}, 0, {60, 60}},
        {Shrink, {61, 60}, {60, 60}, 0, {60, 60}},
        {ShrinkWithAspectRatio, {120, 60}, {60, 60}, 0, {60, 30}},
        // A mode past the last one draws at the natural size.
        {TStretchMode(7), {100, 50}, {60, 60}, 0, {100, 50}},
        // Padding wider than the area, or an area of less than nothing, leaves no room: a
        // fitted picture takes none (it was sized below nothing and drawn turned over, outside
        // its cell); the natural size stays.
        {Stretch, {100, 50}, {60, 20}, 30, {30, 0}},
        {Stretch, {100, 50}, {-4, 60}, 0, {0, 60}},
        {StretchWithAspectRatio, {100, 50}, {60, 20}, 30, {0, 0}},
        {Shrink, {100, 50}, {60, 20}, 30, {30, 0}},
        {ShrinkWithAspectRatio, {100, 50}, {20, 20}, 30, {0, 0}},
        {noStretch, {100, 50}, {20, 20}, 30, {100, 50}},
    };
    return cases;
}

// SetNatural must give the picture already held by Graphic the wanted size; the record itself is
// not set up again between rows. OnlyFilePictureSizes leaves out rows whose natural width or
// height is zero or less, for a caller that has to save a bitmap of that size.
void ExpectSizes(TCellGraphic& Graphic, const std::function<void(TPoint)>& SetNatural, bool OnlyFilePictureSizes)
{
    for (const SizeCase& c : SizeCases()) {
        if (OnlyFilePictureSizes && (c.Natural.X <= 0 || c.Natural.Y <= 0)) continue;
        SCOPED_TRACE(testing::Message() << "mode " << int(c.Mode) << " natural " << c.Natural.X << "x" << c.Natural.Y
                                        << " area " << c.Area.X << "x" << c.Area.Y << " padding " << c.Padding);
        SetNatural(c.Natural);
        // Mode and padding are written straight into the fields where the picture setters store
        // them, so the picture stays attached from row to row.
        Graphic.CellAngle = c.Mode;
        Graphic.CellIndex = c.Padding;
        EXPECT_EQ(Graphic.GetPictureSize(c.Area.X, c.Area.Y, false), c.Expected);
        EXPECT_EQ(Graphic.GetPictureSize(c.Area.X, c.Area.Y, true), c.Expected) << "text does not matter";
    }
}

TEST(CellGraphicPictureSize, PictureByStretchMode)
{
    TPicture picture;
    TCellGraphic graphic;
    graphic.SetPicture(&picture, false, noStretch, 0, haLeft, vaTop);
    ExpectSizes(
        graphic,
        [&](TPoint Natural) {
            // This bitmap is gone when the lambda returns, before the size is asked for, so the
            // picture has to manage without it.
            TBitmap bitmap(Natural.X, Natural.Y);
            picture.SetGraphic(&bitmap);
        },
        false);
}

TEST(CellGraphicPictureSize, FilePictureUsesTheSizeNotedFromItsFile)
{
    test::ScratchDir dir("cell_graphic_file_picture");
    TFilePicture picture;
    TCellGraphic graphic;
    graphic.SetFilePicture(&picture, false, noStretch, 0, haLeft, vaTop);
    ExpectSizes(
        graphic,
        [&](TPoint Natural) {
            // Every row writes the same file name again. The file must be saved before
            // SetFilename, and SetFilename must take the new size even though the name has not
            // changed.
            const String file = Utf8ToString((dir / "p.bmp").string());
            TBitmap(Natural.X, Natural.Y).SaveToFile(file);
            picture.SetFilename(file);
        },
        true);
}

TEST(CellGraphicPictureSize, ZeroNaturalWidthCountsAsRatioOne)
{
    TPicture picture;
    TBitmap empty(0, 50);
    picture.SetGraphic(&empty);
    // Makes sure the picture really reports a width of 0; otherwise the checks below would not
    // reach the case where a ratio cannot be formed by dividing by the width.
    ASSERT_EQ(picture.Width(), 0);
    TCellGraphic graphic;
    // rx is 1.0 and ry 1.2: the width side wins, with the height kept at 50.
    graphic.SetPicture(&picture, false, StretchWithAspectRatio, 0, haLeft, vaTop);
    EXPECT_EQ(graphic.GetPictureSize(60, 60, false), (TPoint{60, 50}));
    // Too high to fit: rx stays 1.0 and ry is 0.8, so the height side wins and the width scales to 0.
    graphic.CellAngle = ShrinkWithAspectRatio;
    EXPECT_EQ(graphic.GetPictureSize(60, 40, false), (TPoint{0, 40}));
}

TEST(CellGraphicPictureSize, NothingForOtherTypesOrAMissingPicture)
{
    TCellGraphic graphic;
    // The button's 70x20 is packed in CellIndex, the field that holds the padding for pictures;
    // the type has to be looked at first for the answer to be 0x0.
    graphic.SetButton(70, 20, u"", haLeft, vaTop);
    EXPECT_EQ(graphic.GetPictureSize(60, 60, false), (TPoint{0, 0}));
    TCellGraphic empty;
    empty.SetPicture(nullptr, false, noStretch, 0, haLeft, vaTop);
    EXPECT_EQ(empty.GetPictureSize(60, 60, false), (TPoint{0, 0}));
    TBitmap notAPicture;
    // SetCellBitmap changes the object and not the type, so the record still says picture while
    // holding a bitmap. The size must then come out as nothing instead of the bitmap being read as
    // a TPicture.
    empty.SetCellBitmap(&notAPicture);
    EXPECT_EQ(empty.GetPictureSize(60, 60, false), (TPoint{0, 0}));
}

}  // namespace
}  // namespace gw
