// The string grid as a table in a word-processing document, through the word processor's
// automation: a new or the active document, or one opened to append at a bookmark or the end.
#include "grid/exchange/merged_export_cell.h"
#include "grid/exchange/office_session.h"
#include "grid/model/ext_string_grid.h"
#include "platform/automation/automation_object.h"
#include "platform/runtime/scope.h"

namespace gw {

namespace {

// The word processor's codes: go to a bookmark; go to a line, the last one; paragraph alignment.
constexpr int wdGoToBookmark = -1;
constexpr int wdGoToLine = 3;
constexpr int wdGoToLast = -1;
constexpr int wdAlignParagraphCenter = 1;
constexpr int wdAlignParagraphRight = 2;

struct TDocRefs {
    TVariant App, Doc, Selection, Range, Table, Cell;
    void Release()
    {
        for (TVariant* v : {&Cell, &Table, &Range, &Selection, &Doc, &App}) v->Clear();
    }
};

}  // namespace

void TExtStringGrid::SaveToDOC(const String& Filename, bool CreateNewDocument) { SaveDoc(Filename, CreateNewDocument, false, String()); }

void TExtStringGrid::AppendToDoc(const String& Filename, const String& Bookmark) { SaveDoc(Filename, false, true, Bookmark); }

void TExtStringGrid::SaveDoc(const String& Filename, bool CreateNewDocument, bool Appending, const String& Bookmark)
{
    THourglassCursor hourglass;
    TDocRefs refs;
    bool attached = false;
    refs.App = OfficeServer(u"word.application", true, attached, u"Word OLE server not found");
    TScopeExit cleanup([&refs, attached] {
        TScopeExit release([&refs] { refs.Release(); });
        if (!attached) refs.App.Get(u"Quit");
    });

    const TVariant documents = refs.App.Get(u"Documents");
    if (Appending)
        refs.Doc = documents.Get(u"Open", {Filename});
    else if (CreateNewDocument || documents.Get(u"Count").AsInteger() == 0)
        refs.Doc = documents.Get(u"Add");
    else
        refs.Doc = refs.App.Get(u"ActiveDocument");
    refs.Doc.Set(u"ShowSpellingErrors", false);

    refs.Selection = refs.App.Get(u"Selection");
    refs.Selection.Get(u"TypeText", {Text()});
    refs.Selection.Get(u"TypeParaGraph");

    if (Appending && !Bookmark.empty() && refs.Doc.Get(u"Bookmarks").Get(u"Exists", {Bookmark}).AsBoolean()) {
        refs.Range = refs.Doc.Get(u"Goto", {Named(u"what", wdGoToBookmark), Named(u"name", Bookmark)});
    } else if (Appending) {
        refs.Doc.Get(u"Paragraphs").Get(u"Add");
        refs.Selection.Get(u"Goto", {Named(u"what", wdGoToLine), Named(u"which", wdGoToLast)});
        const TVariant end = refs.Selection.Get(u"End");
        refs.Range = refs.Doc.Get(u"Range", {Named(u"start", end), Named(u"end", end)});
    } else {
        refs.Range = refs.Doc.Get(u"Range", {Named(u"start", 0), Named(u"end", 0)});
    }
    refs.Table = refs.Doc.Get(u"Tables").Get(u"Add", {refs.Range, Named(u"numRows", RowCount()), Named(u"numColumns", ColCount())});

    ExportNotification(esExportStart, 0);
    for (Integer a = 1; a <= RowCount(); ++a) {
        ExportNotification(esExportNextRow, a - 1);
        for (Integer c = 1; c <= ColCount(); ++c) {
            refs.Cell = refs.Table.Get(u"Cell", {Named(u"Row", a), Named(u"Column", c)});
            const TVariant range = refs.Cell.Get(u"Range");
            // The text and its alignment both come from the stored column the table column shows:
            // the shown index would take the alignment of a column hidden before it.
            const Integer real = RealColIndex(c - 1);
            const String text = ExportedCellText(*this, {0, 0}, c - 1, real, a - 1, false,
                                                 [this](Integer C, Integer R) { return GetExportCellText(C, R); });
            range.Get(u"InsertAfter", {text});
            const TAlignment alignment = GetCellAlignment(real, a - 1);
            if (alignment == taRightJustify)
                range.Get(u"ParagraphFormat").Set(u"Alignment", wdAlignParagraphRight);
            else if (alignment == taCenter)
                range.Get(u"ParagraphFormat").Set(u"Alignment", wdAlignParagraphCenter);
        }
    }
    ExportNotification(esExportDone, -1);
    refs.Doc.Get(u"SaveAs", {Filename});
}

}  // namespace gw
