// Fuzz target: the document stand-in's reader and its bookmark lookup on outside documents; a
// table placed at a bookmark found, or at the end, must save and open again.
#include "fuzz/fuzz_support.h"

#include "platform/office/docx_document.h"

namespace {

using namespace gw;
using gw::fuzz::Fail;

}  // namespace

// The input: the bookmark's name, a NUL byte, then the document's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes = gw::fuzz::Bytes(data, size);
    const String name = gw::fuzz::FuzzText(gw::fuzz::SplitAtNul(bytes));
    std::unique_ptr<TDocxDocument> doc;
    try {
        doc = TDocxDocument::Load(bytes);
    } catch (const Exception&) {
        return 0;
    }
    try {
        const Integer end = doc->End();
        const Integer pos = doc->HasBookmark(name) ? doc->BookmarkPosition(name) : end;
        if (pos < 0 || pos > end) Fail("a bookmark lies outside the document");
        const Integer before = doc->TableCount();
        const Integer table = doc->AddTable(pos, 1, 2);
        doc->CellInsertAfter(table, 1, 2, u"cell");
        if (doc->TableCount() != before + 1) Fail("the table was not added");
        const auto again = TDocxDocument::Load(doc->Save());
        if (again->TableCount() != before + 1) Fail("the saved document lost its table");
    } catch (const Exception&) {
        // a body the stand-in cannot work on: refused with a message
    }
    return 0;
}
