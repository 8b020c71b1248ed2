// Saving files: the configuration folder's bound and the file named in every refusal.
#include "core/file_saving.h"

#include "platform/runtime/atomic_file.h"
#include "platform/runtime/exceptions.h"
#include "platform/xml/xml_document.h"

namespace gw {

void Write_Conf_File(const String& ConfDir, const String& FileName, std::string_view Bytes)
{
    WriteFileAtomicWithin(ConfDir, FileName, Bytes);
}

void Link_Conf_File(const String& ConfDir, const String& Source, const String& FileName)
{
    LinkFileAtomicWithin(ConfDir, Source, FileName);
}

void Save_Document(TXMLDocument& Doc, const String& FileName, const std::function<void()>& Build,
                   const String& ConfDir)
{
    // The old content is gone from here on: if Build throws, Doc stays empty or partly built,
    // while the file on disk is untouched.
    Doc.Clear();
    try {
        Build();
    } catch (const EXmlError& E) {
        // Only an EXmlError from Build gains the file name; other exceptions, and those from the
        // saving below, pass unchanged.
        throw EXmlError(u"Cannot save \"" + FileName + u"\". " + E.Message());
    }
    // An empty ConfDir means no folder bound applies.
    if (ConfDir.empty())
        Doc.SaveToFile(FileName);
    else
        Write_Conf_File(ConfDir, FileName, Doc.SaveToUtf8());
}

}  // namespace gw
