// The EDE file's object names and keynames, and the refusal of two objects a tool would take for one.
#include "core/bacnet_ede_names.h"

#include "core/bacnet_ede_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/text_fit.h"

#include <algorithm>

namespace gw {

namespace {

// Cuts Mnemonics to the object name length and finds objects that would look alike in the file.
// TEDENames::Add checks the object name first, then the keyname, against maps keyed by the bytes
// written. It returns the refusal as text and leaves raising an error to its caller.
constexpr Integer Short_Name = 16;
constexpr Integer Long_Name = 32;

String Rows_Text(const TEDEPlace& First, const TEDEPlace& Second)
{
    return u"Error!! Rows " + IntToStr(First.Row) + u" (" + First.Caption + u") and " + IntToStr(Second.Row) + u" (" +
        Second.Caption + u")";
}

}  // namespace

String EDE_Object_Name(const String& Mnemonic, bool Long_Names)
{
    const auto units = std::min(Mnemonic.size(), static_cast<std::size_t>(Long_Names ? Long_Name : Short_Name));
    // With a limit of 16 and a surrogate pair on units 16 and 17, 15 units remain.
    return Mnemonic.substr(0, WholeCharacterCount(Mnemonic, 0, units));
}

String EDE_Name_Clash_Message(const TEDEPlace& First, const TEDEPlace& Second, const String& Object_Name,
                              bool Long_Names)
{
    return Rows_Text(First, Second) + u" have Mnemonics that give one object name in the EDE file (\"" + Object_Name +
        u"\", cut to " + IntToStr(Long_Names ? Long_Name : Short_Name) + u" characters): make them differ within it.";
}

String EDE_Keyname_Clash_Message(const TEDEPlace& First, const TEDEPlace& Second, const String& Mnemonic,
                                 Integer Instance)
{
    return Rows_Text(First, Second) + u" would have one keyname in the EDE file (the Mnemonic \"" + Mnemonic +
        u"\" on two object types, each its object instance " + IntToStr(Instance) +
        u"): give them different Mnemonics.";
}

String TEDENames::Add(const String& Mnemonic, Integer Instance, const TEDEPlace& Place)
{
    const String name = EDE_Object_Name(Mnemonic, m_long_names);
    // An existing entry is not replaced, so the message names the first row that took the name.
    // Different characters that both turn into "?" count as equal here.
    const auto [first, added] = m_names.try_emplace(EDE_Bytes(name), TFirst{Place, Mnemonic});
    // A repeated Mnemonic is no clash yet; the keyname decides.
    if (!added && first->second.Mnemonic != Mnemonic)
        return EDE_Name_Clash_Message(first->second.Place, Place, name, m_long_names);
    // The device instance leads every keyname alike: two keynames are one exactly when their tails are.
    const auto [key, new_key] = m_keynames.try_emplace(EDE_Bytes(Mnemonic + u"_" + IntToStr(Instance)), Place);
    // "Temp" as analog input 0 and again as analog value 0 gives "Temp_0" twice and is refused; on
    // two analog inputs it gives "Temp_0" and "Temp_1".
    if (!new_key) return EDE_Keyname_Clash_Message(key->second, Place, Mnemonic, Instance);
    return {};
}

}  // namespace gw
