// Automation values: conversions, late-bound calls through a reference, arguments and arrays.
#include "platform/automation/variant.h"

#include "platform/automation/automation_object.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/large_pages.h"
#include "platform/runtime/strings.h"

namespace gw {

namespace {

// Converts automation values between types, forwards late-bound calls to the object a value holds,
// and stores arguments and two-dimensional arrays. Each conversion switches on the type held; an
// object is first asked for its default member and the answer is converted in turn. Arrays either
// own their items or read them from a source until a caller asks for a reference to one. The
// builder fills an array's storage directly, in row order.
const Char* TypeName(TVarType Type)
{
    switch (Type) {
    case TVarType::varEmpty: return u"Empty";
    case TVarType::varInteger: return u"Integer";
    case TVarType::varDouble: return u"Double";
    case TVarType::varString: return u"String";
    case TVarType::varBoolean: return u"Boolean";
    case TVarType::varDate: return u"Date";
    case TVarType::varError: return u"Error";
    case TVarType::varDispatch: return u"Dispatch";
    case TVarType::varArray: return u"Array";
    }
    return u"Unknown";
}

// Zero is accepted on either side and gives an array without items.
void CheckBounds(Integer Rows, Integer Cols)
{
    if (Rows < 0 || Cols < 0) throw EVariantBadIndexError(u"Variant array bounds out of range");
}

[[noreturn]] void CastError(TVarType From, const Char* To)
{
    throw EVariantTypeCastError(u"Could not convert variant of type (" + String(TypeName(From)) + u") into type (" +
                                String(To) + u")");
}

}  // namespace

TVariant::TVariant(std::shared_ptr<IAutomationObject> Object) : m_value(std::move(Object)) {}

TVariant::TVariant(std::shared_ptr<TVariantArray> Array) : m_value(std::move(Array)) {}

// The static null pointer lets this answer by reference even when the value holds something else.
const std::shared_ptr<IAutomationObject>& TVariant::Object() const
{
    static const std::shared_ptr<IAutomationObject> none;
    const auto* p = std::get_if<std::shared_ptr<IAutomationObject>>(&m_value);
    return p ? *p : none;
}

const std::shared_ptr<TVariantArray>& TVariant::Array() const
{
    static const std::shared_ptr<TVariantArray> none;
    const auto* p = std::get_if<std::shared_ptr<TVariantArray>>(&m_value);
    return p ? *p : none;
}

int32_t TVariant::ErrorCode() const
{
    const auto* e = std::get_if<TVarError>(&m_value);
    return e ? e->Code : 0;
}

// Doubles and dates pass through AsDouble and are then rounded. Errors and arrays take the same
// path but raise inside AsDouble, so the message names Double as the target.
int64_t TVariant::AsInteger() const
{
    switch (VarType()) {
    case TVarType::varEmpty: return 0;
    case TVarType::varInteger: return std::get<int64_t>(m_value);
    case TVarType::varBoolean: return std::get<bool>(m_value) ? -1 : 0;
    case TVarType::varString: {
        Int64 v = 0;
        // Text is parsed as an integer directly, since a detour through a double would lose digits
        // of large numbers.
        if (!TryStrToInt64(std::get<String>(m_value), v)) CastError(VarType(), u"Int64");
        return v;
    }
    case TVarType::varDispatch: return Get(String()).AsInteger();
    default: break;
    }
    const double d = AsDouble();
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // The limit lies just inside the 64-bit range of about 9.22e18.
    if (!(d >= -9.2e18 && d <= 9.2e18)) CastError(VarType(), u"Int64");
    // Halves go to the even neighbour, as variant conversions of the class library round them.
    return Round(d);
}

double TVariant::AsDouble() const
{
    switch (VarType()) {
    case TVarType::varEmpty: return 0;
    case TVarType::varInteger: return double(std::get<int64_t>(m_value));
    case TVarType::varDouble: return std::get<double>(m_value);
    // True counts as -1, the automation convention, here and in AsInteger.
    case TVarType::varBoolean: return std::get<bool>(m_value) ? -1 : 0;
    case TVarType::varDate: return std::get<TVarDate>(m_value).Value;
    case TVarType::varString: {
        double v = 0;
        if (!TryStrToFloat(std::get<String>(m_value), v)) CastError(VarType(), u"Double");
        return v;
    }
    case TVarType::varDispatch: return Get(String()).AsDouble();
    default: CastError(VarType(), u"Double");
    }
}

bool TVariant::AsBoolean() const
{
    switch (VarType()) {
    case TVarType::varBoolean: return std::get<bool>(m_value);
    case TVarType::varString: {
        const String& s = std::get<String>(m_value);
        if (SameText(s, u"True")) return true;
        if (SameText(s, u"False")) return false;
        // Other text is judged as a number: "0" gives false, "2" gives true, and text that is no
        // number raises.
        return AsDouble() != 0;
    }
    case TVarType::varDispatch: return Get(String()).AsBoolean();
    default: return AsDouble() != 0;
    }
}

String TVariant::AsString() const
{
    switch (VarType()) {
    case TVarType::varEmpty: return String();
    case TVarType::varInteger: return IntToStr(std::get<int64_t>(m_value));
    case TVarType::varDouble: return FloatToStr(std::get<double>(m_value));
    case TVarType::varString: return std::get<String>(m_value);
    case TVarType::varBoolean: return std::get<bool>(m_value) ? u"True" : u"False";
    case TVarType::varDate: return DateTimeToStr(std::get<TVarDate>(m_value).Value);
    case TVarType::varDispatch: return Get(String()).AsString();
    default: CastError(VarType(), u"String");
    }
}

String& TVariant::SetEmptyText()
{
    if (String* text = std::get_if<String>(&m_value)) {
        text->clear();
        return *text;
    }
    return m_value.emplace<String>();
}

TVariant TVariant::Get(const String& Name, std::initializer_list<TArg> Args) const
{
    const auto& object = Object();
    // A null object pointer is refused here as well, although VarType reports varDispatch for it.
    if (!object) CastError(VarType(), u"Dispatch");
    return object->Invoke(Name, TInvokeKind::ikGet, TArgs(Args));
}

void TVariant::Set(const String& Name, const TVariant& Value) const
{
    const auto& object = Object();
    if (!object) CastError(VarType(), u"Dispatch");
    // The value travels as the single unnamed argument, at position 0, where
    // TAutomationObject::Invoke picks it up.
    object->Invoke(Name, TInvokeKind::ikPut, TArgs{Value});
}

// --- arguments -----------------------------------------------------------------------------------

TArgs::TArgs(std::initializer_list<TArg> Args)
{
    for (const TArg& a : Args) {
        if (a.Name.empty())
            m_positional.push_back(a.Value);
        else
            m_named.emplace_back(a.Name, a.Value);
    }
}

// A positional argument wins over a named one for the same parameter. The reference points into
// this object or at the shared empty value, so it must not outlive the arguments.
const TVariant& TArgs::Arg(std::size_t Index, const String& Name) const
{
    static const TVariant empty;
    if (Index < m_positional.size()) return m_positional[Index];
    if (!Name.empty())
        for (const auto& [n, v] : m_named)
            if (SameText(n, Name)) return v;
    return empty;
}

bool TArgs::Has(std::size_t Index, const String& Name) const
{
    if (Index < m_positional.size()) return true;
    if (!Name.empty())
        for (const auto& named : m_named)
            if (SameText(named.first, Name)) return true;
    return false;
}

// --- arrays --------------------------------------------------------------------------------------

TVariantArray::TVariantArray(Integer ARows, Integer ACols) : m_rows(ARows), m_cols(ACols)
{
    CheckBounds(ARows, ACols);
    // Both factors are widened before multiplying, so the product is not formed in Integer.
    m_items.resize(std::size_t(ARows) * std::size_t(ACols));
}

// Maps a position counted from 1 to a row-first offset: with 3 columns, row 2, column 3 gives 1 *
// 3 + 2 = 5.
std::size_t TVariantArray::Index(Integer Row, Integer Col) const
{
    if (Row < 1 || Row > m_rows || Col < 1 || Col > m_cols) throw EVariantBadIndexError(u"Variant array index out of bounds");
    return std::size_t(Row - 1) * std::size_t(m_cols) + std::size_t(Col - 1);
}

TVariantArray::TVariantArray(Integer ARows, Integer ACols, std::shared_ptr<const IVariantSource> Source)
    : m_rows(ARows), m_cols(ACols), m_source(std::move(Source))
{
    // Only the bounds are checked; m_items stays empty until Materialize runs.
    CheckBounds(ARows, ACols);
}

// Runs at most once to completion, and from const methods too, hence the mutable members. Dropping
// the source comes last because its presence marks the items as not yet read: if a Read raises,
// the next call starts over.
void TVariantArray::Materialize() const
{
    if (!m_source) return;
    m_items.resize(std::size_t(m_rows) * std::size_t(m_cols));
    for (Integer r = 1; r <= m_rows; ++r)
        for (Integer c = 1; c <= m_cols; ++c) m_source->Read(r, c, m_items[Index(r, c)]);
    m_source.reset();
}

const TVariant& TVariantArray::At(Integer Row, Integer Col) const
{
    // The position is checked first, so a bad one raises without the cost of reading the whole
    // source.
    const std::size_t i = Index(Row, Col);
    Materialize();
    return m_items[i];
}

TVariant& TVariantArray::At(Integer Row, Integer Col)
{
    const std::size_t i = Index(Row, Col);
    // The caller may write through the reference, so the items must be the array's own by then;
    // later reads no longer consult the source.
    Materialize();
    return m_items[i];
}

void TVariantArray::Read(Integer Row, Integer Col, TVariant& Value) const
{
    const std::size_t i = Index(Row, Col);
    // Reads straight through and stores nothing, so going over a whole array this way leaves it
    // unmaterialized.
    if (m_source) {
        m_source->Read(Row, Col, Value);
        return;
    }
    if (const String* text = m_items[i].Text())
        Value.SetEmptyText().assign(*text);
    else
        Value = m_items[i];
}

// Starts from a 0 x 0 array so that its constructor makes no items, then sets the real bounds.
// Until Make, m_items may be shorter than those bounds promise.
TVariantArrayBuilder::TVariantArrayBuilder(Integer ARows, Integer ACols) : m_array(std::make_shared<TVariantArray>(0, 0))
{
    CheckBounds(ARows, ACols);
    m_array->m_rows = ARows;
    m_array->m_cols = ACols;
    std::vector<TVariant>& items = m_array->m_items;
    // Reserving the full size allocates without constructing items, and later growth never moves
    // the block that the next call is given.
    items.reserve(std::size_t(ARows) * std::size_t(ACols));
    AskLargePages(items.data(), items.capacity() * sizeof(TVariant));
}

// Handles three cases by offset. In a 2 x 3 array, after (1, 1) the size is 1; putting (2, 1),
// offset 3, first adds empties up to size 3 and then appends. An offset already passed is
// overwritten in place.
void TVariantArrayBuilder::Put(Integer Row, Integer Col, TVariant Value)
{
    std::vector<TVariant>& items = m_array->m_items;
    const std::size_t i = m_array->Index(Row, Col);
    if (i < items.size()) {
        items[i] = std::move(Value);
        return;
    }
    if (i > items.size()) items.resize(i);
    items.push_back(std::move(Value));
}

std::shared_ptr<TVariantArray> TVariantArrayBuilder::Make()
{
    // Pads the places after the last one put, so that the item count matches the bounds again.
    m_array->m_items.resize(std::size_t(m_array->m_rows) * std::size_t(m_array->m_cols));
    // Moving the pointer out leaves the builder holding null, so neither Put nor Make may be
    // called afterwards.
    return std::move(m_array);
}

}  // namespace gw
