// Saving the program's files: whole or not at all, a configuration's files inside its folder,
// and every refusal naming the file.
#pragma once

#include "platform/runtime/types.h"

#include <functional>
#include <string_view>

namespace gw {

class TXMLDocument;

// Writes a file of the configuration whose folder is ConfDir (bin/bank.bin, ParGen.xml, the
// table files). Saves follow links, but a configuration's files stay in its folder: a file, or a
// folder on its way, that is a link leading outside ConfDir (or a ConfDir that is itself a link)
// is refused with EWriteError naming the file, and nothing is written anywhere. Otherwise as
// WriteFileAtomic.
void Write_Conf_File(const String& ConfDir, const String& FileName, std::string_view Bytes);

// Gives the configuration's file Source a second name, FileName, in the folder ConfDir (replacing
// what is there), with the bounds and refusals of Write_Conf_File: a file too large to be read
// and written again is kept so, and the second name goes on holding it when a save replaces it.
void Link_Conf_File(const String& ConfDir, const String& Source, const String& FileName);

// Empties Doc, builds it with Build and saves it as FileName: with ConfDir given as a file of
// that configuration (Write_Conf_File), without it where FileName's links lead (the settings
// file, the update program's file). A value the document cannot hold is refused with EXmlError
// "Cannot save \"<file>\". <the value's fault, naming its element or attribute>", and the old
// file stays as it was.
void Save_Document(TXMLDocument& Doc, const String& FileName, const std::function<void()>& Build,
                   const String& ConfDir = String());

}  // namespace gw
