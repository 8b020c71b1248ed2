// The cell stream's value names and its splitting into cells (see the header).
#include "grid/exchange/cell_stream.h"

#include "grid/exchange/grid_text_stream.h"
#include "grid/foundation/cell_properties.h"
#include "grid/foundation/editor_types.h"
#include "grid/foundation/file_picture.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/colour.h"
#include "platform/graphics/graphic.h"
#include "platform/graphics/image_formats.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/unicode.h"

#include <algorithm>
#include <array>
#include <span>

namespace gw {

namespace {

// Names the enumeration values of a cell stream, reads the stream's bytes into checked records,
// and turns them into a plan whose values can be put into cells. ReadCellStream takes the header
// and then each cell's chain of records, holding every record against a table of allowed
// properties as it is read. PlanCellStream calls it, bounds the header's counts by what the stream
// really carries, and builds the objects that graphics need. The Apply methods copy one record's
// values into a cell's properties or graphic and test no types themselves, so they need records
// that passed CheckRecord. The name tables serve both directions: a name's position is its
// enumeration value.
constexpr std::array<std::string_view, 3> Alignments = {"taLeftJustify", "taRightJustify", "taCenter"};
constexpr std::array<std::string_view, 8> BrushStyles = {"bsSolid",     "bsClear",     "bsHorizontal", "bsVertical",
                                                         "bsFDiagonal", "bsBDiagonal", "bsCross",      "bsDiagCross"};
constexpr std::array<std::string_view, 3> VAlignments = {"vtaTop", "vtaCenter", "vtaBottom"};
constexpr std::array<std::string_view, 2> GradientDirections = {"GradientVertical", "GradientHorizontal"};
// The position is the value here too: CellTypeOfName finds "ctNone" at index 2 and casts that 2 to
// TCellType. A name moved or inserted out of step with the enumeration would change the type of
// the cells read, with no error.
constexpr std::array<std::string_view, ctExpand + 1> CellTypes = {
    "ctBitmap",      "ctIcon",        "ctNone",          "ctImageList",      "ctCheckBox",    "ctDataCheckBox",
    "ctRotated",     "ctDataImage",   "ctNode",          "ctRadio",          "ctEmpty",       "ctImages",
    "ctPicture",     "ctFilePicture", "ctValue",         "ctProgress",       "ctComment",     "ctButton",
    "ctBitButton",   "ctVirtCheckBox", "ctRowCheckBox",  "ctProgressPie",    "ctSummary",     "ctRangeIndicator",
    "ctXPProgress",  "ctInterface",   "ctScrollbar",     "ctRadioButton",    "ctBalloon",     "ctShape",
    "ctRating",      "ctTriStateCheckBox", "ctExpand"};
constexpr std::array<std::string_view, 6> CellVAligns = {"vaTop",       "vaBottom",    "vaCenter",
                                                         "vaUnderText", "vaAboveText", "vaFull"};
constexpr std::array<std::string_view, 6> CellHAligns = {"haLeft",       "haRight",     "haCenter",
                                                         "haBeforeText", "haAfterText", "haFull"};
constexpr std::array<std::string_view, 3> CheckBoxStates = {"cbUnchecked", "cbChecked", "cbGrayed"};

// A value outside the table gives an empty name instead of an error: Alignments ends at index 2,
// so 3 and -1 both give an empty view. The views returned point at string literals and stay valid.
std::string_view NameIn(std::span<const std::string_view> Names, Integer Value)
{
    return Value >= 0 && size_t(Value) < Names.size() ? Names[size_t(Value)] : std::string_view{};
}

// The message is put together as UTF-8, because class and property names come from the stream as
// narrow strings, and is converted once here. Since it does not return, callers use what they have
// just tested without another branch.
[[noreturn]] void Bad(const std::string& What) { throw EReadError(u"Invalid cell stream: " + Utf8ToString(What)); }

// The stream's records follow a fixed order, so the class expected next is known before reading.
// Another class means the place in the stream is lost, and reading ends with an error that names
// both classes.
TComponentRecord ReadOf(TRecordReader& Reader, std::string_view ClassName)
{
    TComponentRecord record = Reader.Read();
    if (record.ClassName != ClassName) Bad(std::string(ClassName) + " expected, " + record.ClassName + " found");
    return record;
}

// A missing property counts as false, the same as one stored as vaFalse. An absent HasProp or
// HasGraphic therefore means that no further record of that cell is expected.
bool BooleanOf(const TComponentRecord& Record, std::string_view Name)
{
    const TRecordValue* v = Record.Find(Name);
    return v != nullptr && v->Type == vaTrue;
}

}  // namespace

std::string_view AlignmentName(Integer Value) { return NameIn(Alignments, Value); }
std::string_view BrushStyleName(Integer Value) { return NameIn(BrushStyles, Value); }
std::string_view VAlignmentName(Integer Value) { return NameIn(VAlignments, Value); }
std::string_view GradientDirectionName(Integer Value) { return NameIn(GradientDirections, Value); }
std::string_view CellTypeName(Integer Value) { return NameIn(CellTypes, Value); }
std::string_view CellVAlignName(Integer Value) { return NameIn(CellVAligns, Value); }
std::string_view CellHAlignName(Integer Value) { return NameIn(CellHAligns, Value); }
std::string_view CheckBoxStateName(Integer Value) { return NameIn(CheckBoxStates, Value); }

// The editor names are kept as wide strings, so this one returns a converted string of its own
// where its neighbours return views. A value out of range gives an empty string.
std::string EditorTypeName(Integer Value)
{
    return Value >= 0 && Value < EditorTypeCount ? StringToUtf8(EditorTypeNames[size_t(Value)]) : std::string();
}

// The names come out in this fixed order whatever the value, and no style gives an empty list.
std::vector<std::string_view> FontStyleNames(TFontStyles Value)
{
    std::vector<std::string_view> names;
    if (Value & fsBold) names.push_back("fsBold");
    if (Value & fsItalic) names.push_back("fsItalic");
    if (Value & fsUnderline) names.push_back("fsUnderline");
    if (Value & fsStrikeOut) names.push_back("fsStrikeOut");
    return names;
}

// Tells which record follows a graphic of this type; an empty name means that none follows.
// ReadCellStream relies on it to find the next cell, so a change here changes how the bytes are
// split. ctRadio and ctImages share a record class, and MakeObject tells their lists apart by the
// cell type.
std::string_view PayloadClassName(TCellType Type)
{
    switch (Type) {
    case ctBitmap:
    case ctBitButton: return "TGridBMPIO";
    case ctIcon: return "TGridIconIO";
    case ctRadio:
    case ctImages: return "TGridSLIO";
    case ctPicture: return "TGridPicIO";
    case ctFilePicture: return "TGridFilePicIO";
    default: return {};
    }
}

// The match is exact, case included. An unknown name gives no value, which the callers here turn
// into ctNone.
std::optional<TCellType> CellTypeOfName(std::string_view Name)
{
    for (size_t i = 0; i < CellTypes.size(); ++i)
        if (CellTypes[i] == Name) return static_cast<TCellType>(i);
    return std::nullopt;
}

// --- what each record may carry -----------------------------------------------------------------

namespace {

// These are the kinds a rule can ask for, not the stream's own value types: Fits maps each kind to
// one or more of those, such as Integer to three widths.
enum class TValueKind : uint8_t { Integer, Boolean, Text, Colour, Enumeration, Editor, FontStyle, Binary, List, Float };

// Names matters to the Enumeration kind alone. Left empty there, it lets any identifier pass.
struct TPropertyRule {
    std::string_view Name;
    TValueKind Kind;
    std::span<const std::string_view> Names = {};
};

// The order carries meaning: ApplyCellProperties makes a style's bit from its position, so
// fsStrikeOut at index 3 becomes 1 << 3 = 8. It has to agree with the fsBold to fsStrikeOut
// constants.
constexpr std::array<std::string_view, 4> FontStyles = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

const std::array<TPropertyRule, 6> HeaderRules = {{
    {"ColCount", TValueKind::Integer},
    {"RowCount", TValueKind::Integer},
    {"ColWidths", TValueKind::Text},
    {"RowHeights", TValueKind::Text},
    {"FullGrid", TValueKind::Boolean},
    {"ID", TValueKind::Integer},
}};
const std::array<TPropertyRule, 4> CellRules = {{
    {"Col", TValueKind::Integer},
    {"Row", TValueKind::Integer},
    {"Cell", TValueKind::Text},
    {"HasProp", TValueKind::Boolean},
}};
// The prefix "CellProperties." is 15 characters long, which ApplyCellProperties cuts off by count.
// HasGraphic has no prefix because it steers the reading and is no property of the cell. Control
// has no list of names, since its identifier is free text that ControlReferenceOf hands on.
const std::array<TPropertyRule, 22> PropertiesRules = {{
    {"CellProperties.IsBaseCell", TValueKind::Boolean},
    {"CellProperties.CellSpanX", TValueKind::Integer},
    {"CellProperties.CellSpanY", TValueKind::Integer},
    {"CellProperties.Alignment", TValueKind::Enumeration, Alignments},
    {"CellProperties.BorderColor", TValueKind::Colour},
    {"CellProperties.BorderWidth", TValueKind::Integer},
    {"CellProperties.BrushColor", TValueKind::Colour},
    {"CellProperties.BrushColorTo", TValueKind::Colour},
    {"CellProperties.BrushStyle", TValueKind::Enumeration, BrushStyles},
    {"CellProperties.CellObject", TValueKind::Integer},
    {"CellProperties.FontColor", TValueKind::Colour},
    {"CellProperties.FontName", TValueKind::Text},
    {"CellProperties.FontSize", TValueKind::Integer},
    {"CellProperties.FontStyle", TValueKind::FontStyle},
    {"CellProperties.Editor", TValueKind::Editor},
    {"CellProperties.GradientDirection", TValueKind::Enumeration, GradientDirections},
    {"CellProperties.ReadOnly", TValueKind::Boolean},
    {"CellProperties.VAlignment", TValueKind::Enumeration, VAlignments},
    {"CellProperties.WordWrap", TValueKind::Boolean},
    {"CellProperties.NodeLevel", TValueKind::Integer},
    {"CellProperties.Control", TValueKind::Enumeration},
    {"HasGraphic", TValueKind::Boolean},
}};
// The prefix "CellGraphic." is 12 characters long, and ApplyCellGraphic cuts it off by that count.
const std::array<TPropertyRule, 13> GraphicRules = {{
    {"CellGraphic.CellType", TValueKind::Enumeration, CellTypes},
    {"CellGraphic.CellVAlign", TValueKind::Enumeration, CellVAligns},
    {"CellGraphic.CellHAlign", TValueKind::Enumeration, CellHAligns},
    {"CellGraphic.CellIndex", TValueKind::Integer},
    {"CellGraphic.CellTransparent", TValueKind::Boolean},
    {"CellGraphic.CellCreated", TValueKind::Boolean},
    {"CellGraphic.CellBoolean", TValueKind::Boolean},
    {"CellGraphic.CellCheckBoxState", TValueKind::Enumeration, CheckBoxStates},
    {"CellGraphic.CellAngle", TValueKind::Integer},
    {"CellGraphic.CellValue", TValueKind::Float},
    {"CellGraphic.CellErrFrom", TValueKind::Integer},
    {"CellGraphic.CellErrLen", TValueKind::Integer},
    {"CellGraphic.CellText", TValueKind::Text},
}};
const std::array<TPropertyRule, 1> BitmapRules = {{{"Bitmap.Data", TValueKind::Binary}}};
const std::array<TPropertyRule, 1> IconRules = {{{"Icon.Data", TValueKind::Binary}}};
const std::array<TPropertyRule, 1> StringsRules = {{{"Strings.Strings", TValueKind::List}}};
const std::array<TPropertyRule, 1> PictureRules = {{{"Picture.Data", TValueKind::Binary}}};
const std::array<TPropertyRule, 1> FilePictureRules = {{{"Picture.Filename", TValueKind::Text}}};

// An unknown class gets an empty list, so CheckRecord refuses the first property such a record
// holds. A new payload class needs an entry here as well as in PayloadClassName.
std::span<const TPropertyRule> RulesOf(std::string_view ClassName)
{
    if (ClassName == "TGridPropIO") return HeaderRules;
    if (ClassName == "TGridCellIO") return CellRules;
    if (ClassName == "TGridCellPropIO") return PropertiesRules;
    if (ClassName == "TGridGraphicIO") return GraphicRules;
    if (ClassName == "TGridBMPIO") return BitmapRules;
    if (ClassName == "TGridIconIO") return IconRules;
    if (ClassName == "TGridSLIO") return StringsRules;
    if (ClassName == "TGridPicIO") return PictureRules;
    if (ClassName == "TGridFilePicIO") return FilePictureRules;
    return {};
}

// Gives -1 for an unknown name. The Apply methods cast or shift by the result directly, so they
// depend on Fits having refused such names earlier.
Integer IndexOfName(std::span<const std::string_view> Names, std::string_view Name)
{
    const auto it = std::find(Names.begin(), Names.end(), Name);
    return it == Names.end() ? -1 : Integer(it - Names.begin());
}

// The name is converted once before the loop, because the editor names are wide strings.
Integer EditorOfName(std::string_view Name)
{
    const String name = Utf8ToString(Name);
    for (Integer i = 0; i < EditorTypeCount; ++i)
        if (name == EditorTypeNames[size_t(i)]) return i;
    return -1;
}

bool IsInteger(const TRecordValue& V) { return V.Type == vaInt8 || V.Type == vaInt16 || V.Type == vaInt32; }

// Decides whether a value has the type, and for named kinds one of the names, that its rule asks
// for. What passes here is later read without another look at its type.
bool Fits(const TPropertyRule& Rule, const TRecordValue& V)
{
    Integer colour = 0;
    switch (Rule.Kind) {
    case TValueKind::Integer: return IsInteger(V);
    case TValueKind::Boolean: return V.Type == vaTrue || V.Type == vaFalse;
    case TValueKind::Text: return V.IsString();
    // A colour may be a number or a known colour name. The converted colour is not used here, only
    // whether the conversion succeeds; ColourOf converts it again when the value is applied.
    case TValueKind::Colour: return IsInteger(V) || (V.Type == vaIdent && IdentToColor(Utf8ToString(V.Ident), colour));
    case TValueKind::Enumeration:
        return V.Type == vaIdent && (Rule.Names.empty() || IndexOfName(Rule.Names, V.Ident) >= 0);
    case TValueKind::Editor: return V.Type == vaIdent && EditorOfName(V.Ident) >= 0;
    case TValueKind::FontStyle:
        // An empty set passes, as all_of is true for no elements: it stands for a font without
        // styles.
        return V.Type == vaSet && std::all_of(V.Set.begin(), V.Set.end(), [](const std::string& m) {
                   return IndexOfName(FontStyles, m) >= 0;
               });
    case TValueKind::Binary: return V.Type == vaBinary;
    case TValueKind::List: return V.Type == vaList;
    case TValueKind::Float: return V.Type == vaExtended;
    }
    // Each kind returns inside the switch, so this is reached only by a value outside the
    // enumeration.
    return false;
}

// Refuses unknown properties and values of the wrong type, but not missing properties: those are
// met by the defaults of BooleanOf, IntegerOf and the other readers. A property that comes twice
// passes, and in the Apply methods the last one stands.
void CheckRecord(const TComponentRecord& Record)
{
    const std::span<const TPropertyRule> rules = RulesOf(Record.ClassName);
    for (const TRecordProperty& p : Record.Properties) {
        const auto rule = std::find_if(rules.begin(), rules.end(), [&](const TPropertyRule& r) { return r.Name == p.Name; });
        if (rule == rules.end()) Bad(Record.ClassName + " has no property " + p.Name);
        if (!Fits(*rule, p.Value)) Bad(Record.ClassName + "." + p.Name + " holds a value of an unexpected type");
    }
}

TComponentRecord CheckedRecordOf(TRecordReader& Reader, std::string_view ClassName)
{
    TComponentRecord record = ReadOf(Reader, ClassName);
    CheckRecord(record);
    return record;
}

// Int is read without testing the type, which holds because CheckRecord lets only integers through
// for the names asked here.
Integer IntegerOf(const TComponentRecord& Record, std::string_view Name, Integer Default = 0)
{
    const TRecordValue* v = Record.Find(Name);
    return v != nullptr ? v->Int : Default;
}

// The result of IdentToColor is not tested, because Fits accepted the name by the same call. An
// unchecked record with an unknown name would silently give colour 0.
TColor ColourOf(const TRecordValue& V)
{
    if (V.Type != vaIdent) return TColor(V.Int);
    Integer colour = 0;
    IdentToColor(Utf8ToString(V.Ident), colour);
    return TColor(colour);
}

// A list of sizes joined by ",": at most Count entries, each a whole number within bounds.
std::vector<Integer> SizesOf(const TComponentRecord& Header, std::string_view Name, Integer Count)
{
    std::vector<Integer> sizes;
    const TRecordValue* v = Header.Find(Name);
    if (v == nullptr || v->Text.empty()) return sizes;
    StringView rest = v->Text;
    // Count ends the loop before the text does, so a long list costs no more than the cells can
    // use. With "20,64,18" and a Count of 2, the result is 20 and 64, and 18 is never converted. A
    // shorter text gives fewer sizes than Count.
    while (Integer(sizes.size()) < Count) {
        const size_t comma = rest.find(u',');
        // Without a comma left, substr takes the whole rest, which is the last entry.
        const Integer size = StrToInt(rest.substr(0, comma));
        if (size < 0 || size > MaxTextStreamWidth) Bad(std::string(Name) + " holds a size out of range");
        sizes.push_back(size);
        if (comma == StringView::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return sizes;
}

// The counted data of a bitmap or picture: a 4-byte count, then the bytes (as many as there are).
std::string_view CountedData(std::string_view Bytes)
{
    if (Bytes.size() < 4) return {};
    uint32_t n = 0;
    // The count's lowest byte comes first, so the loop starts at the highest: the bytes 05 00 00
    // 00 give 5. The cast to uint8_t keeps a byte above 127 from being widened as a negative
    // number.
    for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<uint8_t>(Bytes[size_t(i)]);
    // The count is a claim and is cut to the bytes present: 10 bytes whose count says 100 give the
    // 6 after the count.
    return Bytes.substr(4, std::min<size_t>(n, Bytes.size() - 4));
}

// Empty data leaves the target as it was constructed. A failure of the runtime's Exception kind
// stops here, so one bad picture does not cost the whole stream.
template <class T>
void DecodeInto(T& Target, std::string_view Data)
{
    if (Data.empty()) return;
    try {
        Target.LoadFromBytes(Data);
    } catch (const Exception&) {
        // A picture that cannot be decoded is dropped; its cell keeps the graphic.
    }
}

// The picture's kind name (a length byte and the name), then its counted data; a kind without a
// count is taken as the rest.
void DecodePicture(TPicture& Picture, std::string_view Data)
{
    if (Data.empty()) return;
    // The cast makes the length 0 to 255; a plain char could turn it negative and then into a huge
    // size.
    const size_t nameLength = static_cast<uint8_t>(Data[0]);
    if (Data.size() < 1 + nameLength) return;
    std::string_view rest = Data.substr(1 + nameLength);
    const std::string_view counted = CountedData(rest);
    // The first four bytes are taken as a count only if it covers all that follows. With 10 bytes
    // left, a count of 6 is stripped and the 6 bytes are decoded; a count of 3 leaves 7 bytes
    // unexplained or uncounted, so all 10 are decoded as the picture.
    if (rest.size() >= 4 && counted.size() == rest.size() - 4) rest = counted;
    DecodeInto(Picture, rest);
}

// The view points into the payload record, which must outlive its use. A missing record or
// property gives an empty view, which DecodeInto passes over.
std::string_view BinaryOf(const TComponentRecord* Payload, std::string_view Name)
{
    const TRecordValue* v = Payload ? Payload->Find(Name) : nullptr;
    return v ? std::string_view(v->Binary) : std::string_view{};
}

// Fills the one member of the planned object that suits the type: Icon for ctIcon, ImageIndexes
// for ctImages, Object for the others handled here. An object is made even when its data is
// missing or cannot be decoded, so the cell gets an empty one. Types without a payload leave
// everything unset.
void MakeObject(TCellType Type, const TComponentRecord* Payload, TPlannedObject& Cell)
{
    const TRecordValue* strings = Payload ? Payload->Find("Strings.Strings") : nullptr;
    switch (Type) {
    case ctBitmap:
    case ctBitButton: {
        auto bitmap = std::make_unique<TBitmap>();
        DecodeInto(*bitmap, CountedData(BinaryOf(Payload, "Bitmap.Data")));
        Cell.Object = std::move(bitmap);
        break;
    }
    case ctIcon: {
        auto icon = std::make_unique<TIcon>();
        // Unlike a bitmap's data, an icon's carries no count in front and is decoded whole.
        DecodeInto(*icon, BinaryOf(Payload, "Icon.Data"));
        Cell.Icon = std::move(icon);
        break;
    }
    case ctRadio: {
        auto items = std::make_unique<TStringList>();
        if (strings)
            for (const String& item : strings->List) items->Add(item);
        Cell.Object = std::move(items);
        break;
    }
    case ctImages:
        // The same kind of list that ctRadio keeps as text holds numbers here, one image index to
        // each string.
        if (strings)
            for (const String& item : strings->List) Cell.ImageIndexes.push_back(StrToInt(item));
        break;
    case ctPicture: {
        auto picture = std::make_unique<TPicture>();
        DecodePicture(*picture, BinaryOf(Payload, "Picture.Data"));
        Cell.Object = std::move(picture);
        break;
    }
    case ctFilePicture: {
        auto picture = std::make_unique<TFilePicture>();
        const TRecordValue* name = Payload ? Payload->Find("Picture.Filename") : nullptr;
        try {
            if (name) picture->SetFilename(name->Text);
        } catch (const Exception&) {
            // The name stays; the picture shows once its file can be read.
        }
        Cell.Object = std::move(picture);
        break;
    }
    default: break;
    }
}

// Both the reading of the payload and the making of the object ask here, so the two cannot
// disagree about a graphic's type. A graphic without a type counts as ctNone, which has no
// payload.
TCellType GraphicTypeOf(const TComponentRecord& Graphic)
{
    const TRecordValue* type = Graphic.Find("CellGraphic.CellType");
    return type ? CellTypeOfName(type->Ident).value_or(ctNone) : ctNone;
}

}  // namespace

// Each cell is a chain in which one record announces the next: HasProp a properties record,
// HasGraphic in that a graphic, and the graphic's type a payload. Any record that is out of turn
// or breaks its rules ends the reading with an error, so no partial stream is returned.
TCellStream ReadCellStream(std::string_view Bytes)
{
    TRecordReader reader(Bytes);
    TCellStream stream;
    stream.Header = CheckedRecordOf(reader, "TGridPropIO");
    // A cell takes one record of at least a dozen bytes: the loop ends with the bytes.
    while (reader.Left() >= 2) {
        TCellStreamCell cell;
        cell.Cell = CheckedRecordOf(reader, "TGridCellIO");
        if (BooleanOf(cell.Cell, "HasProp")) {
            cell.Properties = CheckedRecordOf(reader, "TGridCellPropIO");
            if (BooleanOf(*cell.Properties, "HasGraphic")) {
                cell.Graphic = CheckedRecordOf(reader, "TGridGraphicIO");
                // The name is a view of a literal, so it stays valid while the payload is read. An
                // empty name means that the next record already belongs to the next cell.
                const std::string_view payload = PayloadClassName(GraphicTypeOf(*cell.Graphic));
                if (!payload.empty()) cell.Payload = CheckedRecordOf(reader, payload);
            }
        }
        stream.Cells.push_back(std::move(cell));
    }
    return stream;
}

// Makes a plan from the bytes alone, without touching a grid. The header's counts are treated as
// claims and cut down before anything is sized by them.
TCellStreamPlan PlanCellStream(std::string_view Bytes)
{
    TCellStreamPlan plan;
    plan.Stream = ReadCellStream(Bytes);
    const TComponentRecord& header = plan.Stream.Header;
    plan.FullGrid = BooleanOf(header, "FullGrid");
    plan.ID = IntegerOf(header, "ID");
    if (plan.Stream.Cells.empty()) {
        // A rectangle without a column (or a row) carries no cell, but its header lists a size
        // for each row (column) it has: a genuine stream's counts do not exceed those lists.
        plan.ColWidths = SizesOf(header, "ColWidths", MaxTextStreamCount);
        plan.RowHeights = SizesOf(header, "RowHeights", MaxTextStreamCount);
        // With widths "20,30" and a ColCount of 5, the count becomes 2; a negative count becomes
        // 0. The lists are then cut to the counts, so here both have the same length.
        plan.ColCount = std::clamp(IntegerOf(header, "ColCount"), 0, Integer(plan.ColWidths.size()));
        plan.RowCount = std::clamp(IntegerOf(header, "RowCount"), 0, Integer(plan.RowHeights.size()));
        plan.ColWidths.resize(size_t(plan.ColCount));
        plan.RowHeights.resize(size_t(plan.RowCount));
        return plan;
    }
    // A genuine stream carries every cell of its rectangle, so neither count exceeds the cells.
    const Integer bound = Integer(std::min<size_t>(plan.Stream.Cells.size(), size_t(MaxTextStreamCount)));
    // With 12 cells, a ColCount of 1000 becomes 12. Each count is bounded on its own, so their
    // product may still exceed the number of cells.
    plan.ColCount = std::clamp(IntegerOf(header, "ColCount"), 0, bound);
    plan.RowCount = std::clamp(IntegerOf(header, "RowCount"), 0, bound);
    // The list may come out shorter than ColCount when the header names fewer sizes, so its length
    // has to be tested before it is indexed by column. The same goes for the rows.
    plan.ColWidths = SizesOf(header, "ColWidths", plan.ColCount);
    plan.RowHeights = SizesOf(header, "RowHeights", plan.RowCount);
    if (!plan.Stream.Cells.empty()) {
        // Positions are taken as 16-bit numbers: 65537 reads as 1, and -1 as 65535. Place compares
        // in the same 16 bits.
        plan.FirstCol = IntegerOf(plan.Stream.Cells[0].Cell, "Col") & 0xFFFF;
        plan.FirstRow = IntegerOf(plan.Stream.Cells[0].Cell, "Row") & 0xFFFF;
    }
    for (size_t i = 0; i < plan.Stream.Cells.size(); ++i) {
        const TCellStreamCell& cell = plan.Stream.Cells[i];
        if (!cell.Graphic) continue;
        // Only cells with a graphic get an entry, so an index into Objects is not a cell's index:
        // the Cell member leads back to it. The reference is good only until the next
        // emplace_back, hence used within this round alone.
        TPlannedObject& object = plan.Objects.emplace_back();
        object.Cell = i;
        MakeObject(GraphicTypeOf(*cell.Graphic), cell.Payload ? &*cell.Payload : nullptr, object);
    }
    return plan;
}

// Works out where the cell should lie, counting row by row from the first cell, and accepts that
// if the record's 16-bit position agrees. This recovers positions past 65535: with FirstCol 65535
// and three columns, index 1 is expected at 65536, whose low 16 bits match a stored 0. Otherwise
// the stored position is returned without the mark. Index must be below the number of cells.
TStreamCellPlace TCellStreamPlan::Place(size_t Index) const
{
    const TComponentRecord& cell = Stream.Cells[Index].Cell;
    TStreamCellPlace place{.Col = IntegerOf(cell, "Col") & 0xFFFF, .Row = IntegerOf(cell, "Row") & 0xFFFF};
    // Without columns the division below would be by zero.
    if (ColCount <= 0) return place;
    // The sums are made in 64 bits so that a large index cannot overflow them before the
    // comparison.
    const Int64 col = FirstCol + Int64(Index) % ColCount, row = FirstRow + Int64(Index) / ColCount;
    if ((col & 0xFFFF) == place.Col && (row & 0xFFFF) == place.Row) place = {Integer(col), Integer(row), true};
    return place;
}

// The view points into the plan's own stream, so it is valid only while the plan lives unchanged.
// A cell without text gives an empty view.
StringView TCellStreamPlan::Text(size_t Index) const
{
    const TRecordValue* text = Stream.Cells[Index].Cell.Find("Cell");
    return text ? StringView(text->Text) : StringView();
}

// Changes only what the record names; the target's other properties keep their values. The record
// must have passed CheckRecord, as names are cast to enumeration values without a test for -1.
void ApplyCellProperties(const TComponentRecord& Record, TCellProperties& Target)
{
    for (const TRecordProperty& p : Record.Properties) {
        // Cuts off "CellProperties.". The min keeps substr from throwing on a shorter name:
        // HasGraphic, 10 characters long, becomes empty and matches no branch.
        const std::string_view name = std::string_view(p.Name).substr(std::min<size_t>(p.Name.size(), 15));
        const TRecordValue& v = p.Value;
        if (name == "IsBaseCell") Target.IsBaseCell = v.Type == vaTrue;
        else if (name == "CellSpanX") Target.CellSpanX = v.Int;
        else if (name == "CellSpanY") Target.CellSpanY = v.Int;
        else if (name == "Alignment") Target.Alignment = TAlignment(IndexOfName(Alignments, v.Ident));
        else if (name == "BorderColor") Target.BorderColor = ColourOf(v);
        else if (name == "BorderWidth") Target.BorderWidth = v.Int;
        else if (name == "BrushColor") Target.SetBrushColor(ColourOf(v));
        else if (name == "BrushColorTo") Target.SetBrushColorTo(ColourOf(v));
        else if (name == "BrushStyle") Target.BrushStyle = TBrushStyle(IndexOfName(BrushStyles, v.Ident));
        else if (name == "FontColor") Target.FontColor = ColourOf(v);
        else if (name == "FontName") Target.FontName = v.Text;
        else if (name == "FontSize") Target.FontSize = v.Int;
        else if (name == "FontStyle") {
            TFontStyles styles = 0;
            // Each name sets the bit of its position: fsBold and fsUnderline give 1 | 4 = 5. A
            // name not in the list would shift by -1, which is undefined, so the earlier check is
            // essential.
            for (const std::string& m : v.Set) styles |= TFontStyles(1u << IndexOfName(FontStyles, m));
            Target.FontStyle = styles;
        } else if (name == "Editor") Target.Editor = TEditorType(EditorOfName(v.Ident));
        else if (name == "GradientDirection")
            Target.GradientDirection = TCellGradientDirection(IndexOfName(GradientDirections, v.Ident));
        else if (name == "ReadOnly") Target.ReadOnly = v.Type == vaTrue;
        else if (name == "VAlignment") Target.SetVAlignment(TVAlignment(IndexOfName(VAlignments, v.Ident)));
        else if (name == "WordWrap") Target.SetWordWrap(v.Type == vaTrue);
        else if (name == "NodeLevel") Target.NodeLevel = v.Int;
        // CellObject names an object of the writing process only: never taken as a reference.
    }
}

// ApplyCellProperties passes Control over; its identifier is fetched here as plain text, and
// finding what it refers to is left to the caller. An empty string means that the record names
// none.
String ControlReferenceOf(const TComponentRecord& Record)
{
    const TRecordValue* v = Record.Find("CellProperties.Control");
    return v ? Utf8ToString(v->Ident) : String();
}

// Copies the graphic's plain values only; bitmaps, icons, lists and pictures come from the plan's
// objects. As with the properties, the record must have been checked, and what it does not name
// stays as it was.
void ApplyCellGraphic(const TComponentRecord& Record, TCellGraphic& Target)
{
    // The properties may come in any order, so the angle is normalised only after the loop, when
    // both the type and the angle are known.
    for (const TRecordProperty& p : Record.Properties) {
        const std::string_view name = std::string_view(p.Name).substr(std::min<size_t>(p.Name.size(), 12));
        const TRecordValue& v = p.Value;
        if (name == "CellType") Target.CellType = CellTypeOfName(v.Ident).value_or(ctNone);
        else if (name == "CellVAlign") Target.CellVAlign = TCellVAlign(IndexOfName(CellVAligns, v.Ident));
        else if (name == "CellHAlign") Target.CellHAlign = TCellHAlign(IndexOfName(CellHAligns, v.Ident));
        else if (name == "CellIndex") Target.CellIndex = v.Int;
        else if (name == "CellTransparent") Target.CellTransparent = v.Type == vaTrue;
        else if (name == "CellCreated") Target.CellCreated = v.Type == vaTrue;
        else if (name == "CellBoolean") Target.CellBoolean = v.Type == vaTrue;
        else if (name == "CellCheckBoxState")
            Target.CellCheckBoxState = TCheckBoxState(IndexOfName(CheckBoxStates, v.Ident));
        else if (name == "CellAngle") Target.CellAngle = v.Int;
        else if (name == "CellErrFrom") Target.CellErrFrom = v.Int;
        else if (name == "CellErrLen") Target.CellErrLen = v.Int;
        else if (name == "CellText") Target.CellText = v.Text;
    }
    // Turned as SetAngle would have turned it: the painter and the printer take ten times the angle.
    if (Target.CellType == ctRotated) Target.CellAngle = NormalisedAngle(Target.CellAngle);
}

}  // namespace gw
