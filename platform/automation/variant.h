// Automation values: what late-bound members take and answer (empty, integer, float, text,
// Boolean, date, error, object reference, two-dimensional array indexed from 1), and the
// late-bound calls made through an object reference.
#pragma once

#include "platform/runtime/exceptions.h"
#include "platform/runtime/types.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

namespace gw {

class IAutomationObject;
class TVariantArray;
struct TArg;

#define GW_AUTOMATION_ERROR(Name)                                                                                      \
    class Name : public Exception {                                                                                    \
    public:                                                                                                            \
        using Exception::Exception;                                                                                    \
    };

// A value that has no conversion to the type asked for, an array index outside its bounds.
GW_AUTOMATION_ERROR(EVariantTypeCastError)
GW_AUTOMATION_ERROR(EVariantBadIndexError)

enum class TVarType : uint8_t { varEmpty, varInteger, varDouble, varString, varBoolean, varDate, varError, varDispatch, varArray };

// A spreadsheet error value keeps its code (the stand-in's codes: error_values.h).
struct TVarError {
    int32_t Code = 0;
};

struct TVarDate {
    TDateTime Value = 0;
};

class TVariant {
public:
    TVariant() = default;
    TVariant(int Value) : m_value(int64_t(Value)) {}
    TVariant(int64_t Value) : m_value(Value) {}
    TVariant(double Value) : m_value(Value) {}
    TVariant(bool Value) : m_value(Value) {}
    TVariant(String Value) : m_value(std::move(Value)) {}
    TVariant(const Char* Value) : m_value(String(Value)) {}
    TVariant(TVarDate Value) : m_value(Value) {}
    TVariant(TVarError Value) : m_value(Value) {}
    TVariant(std::shared_ptr<IAutomationObject> Object);
    TVariant(std::shared_ptr<TVariantArray> Array);

    TVarType VarType() const { return TVarType(m_value.index()); }
    bool IsEmpty() const { return VarType() == TVarType::varEmpty; }
    bool IsObject() const { return VarType() == TVarType::varDispatch; }
    bool IsError() const { return VarType() == TVarType::varError; }
    // The code of an error value (0 for any other value).
    int32_t ErrorCode() const;

    // Conversions as late binding makes them; a value that has none raises EVariantTypeCastError.
    // An object converts through its default member (an empty name).
    int64_t AsInteger() const;
    double AsDouble() const;
    bool AsBoolean() const;
    String AsString() const;
    // The text held, or null for any other value: for reading many values without a copy each.
    const String* Text() const { return std::get_if<String>(&m_value); }
    // Makes the value an empty text, keeping the room of a text it held, and answers the text to
    // be written: values read one after another into one variant allocate only to grow.
    String& SetEmptyText();
    // The object or array held, or null.
    const std::shared_ptr<IAutomationObject>& Object() const;
    const std::shared_ptr<TVariantArray>& Array() const;

    // Late-bound use of the object held (EVariantTypeCastError when it holds none): a member read
    // or called with arguments, and a property set.
    TVariant Get(const String& Name, std::initializer_list<TArg> Args = {}) const;
    void Set(const String& Name, const TVariant& Value) const;
    // Drops the reference (the object goes with its last one).
    void Clear() { m_value = std::monostate{}; }

private:
    std::variant<std::monostate, int64_t, double, String, bool, TVarDate, TVarError, std::shared_ptr<IAutomationObject>,
                 std::shared_ptr<TVariantArray>>
        m_value;
};

// One argument of a late-bound call: positional, or named (`Named(u"SaveChanges", false)`).
struct TArg {
    template <class T>
        requires std::is_constructible_v<TVariant, T>
    TArg(T&& AValue) : Value(std::forward<T>(AValue))
    {
    }
    String Name;
    TVariant Value;
};

inline TArg Named(String Name, TVariant Value)
{
    TArg a(std::move(Value));
    a.Name = std::move(Name);
    return a;
}

// The arguments as a member receives them: positional first, in order, then the named ones.
class TArgs {
public:
    TArgs() = default;
    TArgs(std::initializer_list<TArg> Args);
    // The argument at a position, else the one of that name (letter case ignored), else empty.
    const TVariant& Arg(std::size_t Index, const String& Name = String()) const;
    bool Has(std::size_t Index, const String& Name = String()) const;
    std::size_t PositionalCount() const { return m_positional.size(); }

private:
    std::vector<TVariant> m_positional;
    std::vector<std::pair<String, TVariant>> m_named;
};

// Values an array reads on demand from where they are kept compactly (a large block of a file),
// rather than a variant held for each. A source does not change once made.
class IVariantSource {
public:
    virtual ~IVariantSource() = default;
    // Writes the value at a position (from 1, inside the array's bounds) into Value.
    virtual void Read(Integer Row, Integer Col, TVariant& Value) const = 0;
};

// A two-dimensional array with bounds 1 .. Rows and 1 .. Cols, row first.
class TVariantArray {
public:
    TVariantArray(Integer ARows, Integer ACols);
    // The values are the source's: a variant is made for each only when At asks for one.
    TVariantArray(Integer ARows, Integer ACols, std::shared_ptr<const IVariantSource> Source);
    Integer Rows() const { return m_rows; }
    Integer Cols() const { return m_cols; }
    // Raises EVariantBadIndexError outside the bounds.
    const TVariant& At(Integer Row, Integer Col) const;
    TVariant& At(Integer Row, Integer Col);
    // The value at a position written into Value (SetEmptyText's way for a text): reading many
    // values without a variant made for each. Raises EVariantBadIndexError outside the bounds.
    void Read(Integer Row, Integer Col, TVariant& Value) const;

private:
    friend class TVariantArrayBuilder;
    std::size_t Index(Integer Row, Integer Col) const;
    // The source's values as variants, from then on the array's own.
    void Materialize() const;
    Integer m_rows = 0;
    Integer m_cols = 0;
    mutable std::vector<TVariant> m_items;
    mutable std::shared_ptr<const IVariantSource> m_source;
};

// Makes a large array from values put in order, row first: each is written once, where an array
// made first would hold an empty variant in every place to be written again.
class TVariantArrayBuilder {
public:
    // Raises EVariantBadIndexError for bounds the array refuses.
    TVariantArrayBuilder(Integer ARows, Integer ACols);
    // Puts the value at a position after those put before; the places skipped stay empty. Raises
    // EVariantBadIndexError outside the bounds, as At does.
    void Put(Integer Row, Integer Col, TVariant Value);
    // The array (once); the places never put are empty.
    std::shared_ptr<TVariantArray> Make();

private:
    std::shared_ptr<TVariantArray> m_array;
};

}  // namespace gw
