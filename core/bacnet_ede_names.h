// The names an EDE file gives its objects, and the refusal of two objects a BACnet engineering
// tool could not tell apart, shared by the EDE writer and the BACnet window's check.
#pragma once

#include "platform/runtime/types.h"

#include <map>
#include <string>

namespace gw {

// Where a Mnemonic stands: its row and its table's caption.
struct TEDEPlace {
    Integer Row = 0;
    String Caption = {};
};

// The object name the file gives a Mnemonic: its first 16 characters, or 32 with long names (a
// surrogate pair the cut would split is left out whole).
String EDE_Object_Name(const String& Mnemonic, bool Long_Names);

// The refusal of two rows whose Mnemonics differ but give one object name (compared by the bytes
// the file holds), naming both rows.
String EDE_Name_Clash_Message(const TEDEPlace& First, const TEDEPlace& Second, const String& Object_Name,
                              bool Long_Names);
// The refusal of two rows that would get one keyname (device instance, Mnemonic, object
// instance): the same Mnemonic on two object types whose counters stand at one number.
String EDE_Keyname_Clash_Message(const TEDEPlace& First, const TEDEPlace& Second, const String& Mnemonic,
                                 Integer Instance);

// The objects of one file so far, by the bytes the file holds of them. A tool reading the file
// keys its objects by keyname and shows them by name, so neither may stand twice by accident: two
// Mnemonics that the cut makes one object name, or one Mnemonic on two objects of one keyname
// (the same Mnemonic on objects of one type is the user's own choice: their instances differ).
class TEDENames {
public:
    TEDENames() = default;
    explicit TEDENames(bool Long_Names) : m_long_names(Long_Names) {}

    // Takes in one object, its instance as numbered by its type's counter; empty when it
    // clashes with none before it, else the refusal naming both rows.
    String Add(const String& Mnemonic, Integer Instance, const TEDEPlace& Place);

private:
    struct TFirst {
        TEDEPlace Place;
        String Mnemonic;
    };

    bool m_long_names = false;
    std::map<std::string, TFirst> m_names;
    std::map<std::string, TEDEPlace> m_keynames;
};

}  // namespace gw
