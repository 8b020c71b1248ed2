// The word-processor stand-in's objects.
#include "platform/office/word_server.h"

#include "platform/automation/automation_object.h"
#include "platform/office/docx_document.h"
#include "platform/runtime/atomic_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/strings.h"

#include <vector>

namespace gw {

namespace {

// The word processor's codes for Goto: what to go to, and which of them.
constexpr int64_t wdGoToBookmark = -1;
constexpr int64_t wdGoToLine = 3;
constexpr int64_t wdGoToFirst = 1;
// Bookmark and last share the value -1 without clashing, since one is compared with What and the
// other with Which.
constexpr int64_t wdGoToLast = -1;

// One open document, shared through TDocRef by the application's list and every object handed out
// for it. Closing only sets the flag, so an object a caller still holds finds a valid record and
// gets an error rather than a dangling pointer.
struct TOpenDoc {
    std::unique_ptr<TDocxDocument> Doc;
    String FileName;
    String Name;
    Integer Selection = 0;
    bool ShowSpellingErrors = true;
    bool Closed = false;

    // The gate to the document's content: going through here, not through Doc, is what makes a
    // member fail once the document is closed.
    TDocxDocument& Use()
    {
        if (Closed) throw EOleError(u"The document " + Name + u" is closed");
        return *Doc;
    }
};
using TDocRef = std::shared_ptr<TOpenDoc>;

// The whole extension is compared, so ".docx" does not match.
bool IsDocName(const String& FileName) { return SameText(ExtractFileExt(FileName), u".doc"); }

template <class T, class... A>
TVariant Make(A&&... Args)
{
    return TVariant(std::static_pointer_cast<IAutomationObject>(std::make_shared<T>(std::forward<A>(Args)...)));
}

// The range is checked before narrowing: 2147483648 raises an error instead of wrapping to a
// negative number.
Integer IntArg(const TArgs& Args, std::size_t Index, const String& Name, const String& Member)
{
    const int64_t v = RequiredArg(Args, Index, Name, Member).AsInteger();
    if (v < INT32_MIN || v > INT32_MAX) throw EOleError(u"The value of " + Name + u" is out of range");
    return Integer(v);
}

// A pair of positions fixed when the range is made. It holds no reference to the document, so
// later insertions do not move it and it outlives a close.
class TDocRange : public TAutomationObject {
public:
    TDocRange(Integer AStart, Integer AEnd) : Start(AStart), End(AEnd)
    {
        Member(u"Start", [this](const TArgs&) { return TVariant(Start); });
        Member(u"End", [this](const TArgs&) { return TVariant(End); });
    }
    const Integer Start;
    const Integer End;
};

// What a Goto asks for, as a position: a bookmark's place or the first or last line.
Integer GotoPosition(TDocxDocument& Doc, const TArgs& Args)
{
    // Arguments are taken by place: What is 0, Which is 1, Name is 3. A bookmark needs Name and
    // ignores Which. For a line, a missing Which means the first: What 3 alone gives position 0,
    // What 3 with Which -1 gives the last paragraph's start, and What 3 with Which 2 raises the
    // error.
    const int64_t what = RequiredArg(Args, 0, u"What", u"GoTo").AsInteger();
    if (what == wdGoToBookmark) return Doc.BookmarkPosition(RequiredArg(Args, 3, u"Name", u"GoTo").AsString());
    const int64_t which = Args.Arg(1, u"Which").IsEmpty() ? wdGoToFirst : Args.Arg(1, u"Which").AsInteger();
    if (what == wdGoToLine && which == wdGoToLast) return Doc.LastParagraphStart();
    if (what == wdGoToLine && which == wdGoToFirst) return 0;
    throw EOleError(u"The stand-in goes to bookmarks and to the first or last line only");
}

// Keeps the cell's coordinates rather than the cell, so each read or write looks it up in the
// document again and fails once that is closed.
class TParagraphFormat : public TAutomationObject {
public:
    TParagraphFormat(TDocRef ADoc, Integer ATable, Integer ARow, Integer ACol)
    {
        Member(u"Alignment", [=](const TArgs&) { return TVariant(ADoc->Use().CellAlignment(ATable, ARow, ACol)); },
               [=](const TVariant& v) { ADoc->Use().SetCellAlignment(ATable, ARow, ACol, Integer(v.AsInteger())); });
    }
};

class TCellRange : public TAutomationObject {
public:
    TCellRange(TDocRef ADoc, Integer ATable, Integer ARow, Integer ACol)
    {
        Member(u"InsertAfter", [=](const TArgs& a) {
            ADoc->Use().CellInsertAfter(ATable, ARow, ACol, RequiredArg(a, 0, u"Text", u"InsertAfter").AsString());
            return TVariant();
        });
        Member(u"ParagraphFormat", [=](const TArgs&) { return Make<TParagraphFormat>(ADoc, ATable, ARow, ACol); });
    }
};

class TCell : public TAutomationObject {
public:
    TCell(TDocRef ADoc, Integer ATable, Integer ARow, Integer ACol)
    {
        Member(u"Range", [=](const TArgs&) { return Make<TCellRange>(ADoc, ATable, ARow, ACol); });
    }
};

class TTable : public TAutomationObject {
public:
    TTable(TDocRef ADoc, Integer ATable)
    {
        Member(u"Cell", [=](const TArgs& a) {
            // Rows and columns count from 1. Only this lower bound is checked here; the document
            // first sees the numbers when the text or alignment of the cell is used.
            const Integer row = IntArg(a, 0, u"Row", u"Cell"), col = IntArg(a, 1, u"Column", u"Cell");
            if (row < 1 || col < 1) throw EOleError(u"The requested member of the collection does not exist");
            return Make<TCell>(ADoc, ATable, row, col);
        });
    }
};

class TTables : public TAutomationObject {
public:
    explicit TTables(TDocRef ADoc)
    {
        Member(u"Count", [=](const TArgs&) { return TVariant(ADoc->Use().TableCount()); });
        Member(u"Add", [=](const TArgs& a) {
            const auto* range = dynamic_cast<const TDocRange*>(RequiredArg(a, 0, u"Range", u"Add").Object().get());
            if (!range) throw EOleError(u"Type mismatch: Tables.Add takes a range");
            const Integer index = ADoc->Use().AddTable(range->Start, IntArg(a, 1, u"NumRows", u"Add"), IntArg(a, 2, u"NumColumns", u"Add"));
            return Make<TTable>(ADoc, index);
        });
    }
};

class TDocument : public TAutomationObject {
public:
    explicit TDocument(TDocRef ADoc)
    {
        // Name and ShowSpellingErrors live in the shared record and bypass Use, so they still
        // answer after a close.
        Member(u"Name", [=](const TArgs&) { return TVariant(ADoc->Name); });
        Member(u"ShowSpellingErrors", [=](const TArgs&) { return TVariant(ADoc->ShowSpellingErrors); },
               [=](const TVariant& v) { ADoc->ShowSpellingErrors = v.AsBoolean(); });
        Member(u"Bookmarks", [=](const TArgs&) { return Make<TBookmarks>(ADoc); });
        // Only computes a place; unlike the selection's Goto, it leaves the selection where it
        // was.
        Member(u"Goto", [=](const TArgs& a) {
            const Integer pos = GotoPosition(ADoc->Use(), a);
            return Make<TDocRange>(pos, pos);
        });
        Member(u"Paragraphs", [=](const TArgs&) { return Make<TParagraphs>(ADoc); });
        Member(u"Range", [=](const TArgs& a) {
            const Integer end = ADoc->Use().End();
            // Out-of-range bounds are pulled in, not refused. Start is settled first because it is
            // the lower limit for the stop, which keeps start <= stop. With an end of 10, Range(3)
            // gives 3 to 10, Range(3, 1) gives 3 to 3, and Range(12, 4) gives 10 to 10.
            const Integer start = a.Has(0, u"Start") ? std::clamp(IntArg(a, 0, u"Start", u"Range"), 0, end) : 0;
            const Integer stop = a.Has(1, u"End") ? std::clamp(IntArg(a, 1, u"End", u"Range"), start, end) : end;
            return Make<TDocRange>(start, stop);
        });
        Member(u"Tables", [=](const TArgs&) { return Make<TTables>(ADoc); });
        Member(u"SaveAs", [=](const TArgs& a) {
            const String fileName = RequiredArg(a, 0, u"FileName", u"SaveAs").AsString();
            if (IsDocName(fileName)) throw EOleError(u"The stand-in does not write .doc documents: " + fileName);
            // The bytes are complete before the file is touched, so a document that fails to
            // serialise leaves an existing file as it was.
            const std::string bytes = ADoc->Use().Save();
            try {
                WriteFileAtomic(fileName, bytes);
            } catch (const Exception& e) {
                throw EOleError(u"The document cannot be saved as " + fileName + u": " + e.Message());
            }
            // Renamed only after the write succeeded; a failed save keeps the old name.
            ADoc->FileName = fileName;
            ADoc->Name = ExtractFileName(fileName);
            return TVariant();
        });
        // Saves nothing. The application drops the document from its list the next time it goes
        // through Docs.
        Member(u"Close", [=](const TArgs&) {
            ADoc->Closed = true;
            return TVariant();
        });
    }

private:
    class TBookmarks : public TAutomationObject {
    public:
        explicit TBookmarks(TDocRef ADoc)
        {
            Member(u"Exists", [=](const TArgs& a) {
                return TVariant(ADoc->Use().HasBookmark(RequiredArg(a, 0, u"Name", u"Exists").AsString()));
            });
        }
    };
    class TParagraphs : public TAutomationObject {
    public:
        explicit TParagraphs(TDocRef ADoc)
        {
            Member(u"Add", [=](const TArgs&) {
                ADoc->Use().AddParagraph();
                // Read after the paragraph is added, so the range lies at the new end.
                const Integer end = ADoc->Use().End();
                return Make<TDocRange>(end, end);
            });
        }
    };
};

// Bound to the document that was active when it was made, even if another becomes active later.
// The position is kept in the shared record, so all selection objects of one document move
// together.
class TSelection : public TAutomationObject {
public:
    explicit TSelection(TDocRef ADoc)
    {
        Member(u"TypeText", [=](const TArgs& a) {
            ADoc->Use().TypeText(ADoc->Selection, RequiredArg(a, 0, u"Text", u"TypeText").AsString());
            return TVariant();
        });
        Member(u"TypeParagraph", [=](const TArgs&) {
            ADoc->Use().TypeParagraph(ADoc->Selection);
            return TVariant();
        });
        Member(u"Goto", [=](const TArgs& a) {
            // A failing GotoPosition throws before the assignment, leaving the selection in place.
            ADoc->Selection = GotoPosition(ADoc->Use(), a);
            return Make<TDocRange>(ADoc->Selection, ADoc->Selection);
        });
        Member(u"Start", [=](const TArgs&) { return TVariant(ADoc->Selection); });
        Member(u"End", [=](const TArgs&) { return TVariant(ADoc->Selection); });
    }
};

class TApplication : public TAutomationObject {
public:
    TApplication()
    {
        Member(u"Documents", [this](const TArgs&) {
            // The members capture a plain this, as a shared pointer to itself would keep the
            // application alive for good. The collection gets a shared one, so it keeps the
            // application alive when the caller holds nothing else.
            const auto self = std::static_pointer_cast<TApplication>(shared_from_this());
            return Make<TDocuments>(self);
        });
        Member(u"ActiveDocument", [this](const TArgs&) { return Make<TDocument>(Active()); });
        Member(u"Selection", [this](const TArgs&) { return Make<TSelection>(Active()); });
        Member(u"Quit", [this](const TArgs&) {
            // Clearing the list alone would not do: objects still held by callers own their
            // documents too, and the flag is what makes them fail.
            for (const TDocRef& d : m_docs) d->Closed = true;
            m_docs.clear();
            return TVariant();
        });
    }

private:
    // Closed documents are weeded out here, so counting, adding and finding the active one should
    // go through this and not m_docs.
    std::vector<TDocRef>& Docs()
    {
        std::erase_if(m_docs, [](const TDocRef& d) { return d->Closed; });
        return m_docs;
    }
    // With Document1 and Document2 open, closing the second makes the first active again.
    const TDocRef& Active()
    {
        if (Docs().empty()) throw EOleError(u"This command is not available because no document is open");
        return m_docs.back();
    }
    TVariant Open(const String& FileName)
    {
        if (IsDocName(FileName)) throw EOleError(u"The stand-in reads .docx documents only: " + FileName);
        auto doc = std::make_shared<TOpenDoc>();
        try {
            // EOleError passes with its own message; other exceptions are turned into one that
            // names the file.
            doc->Doc = TDocxDocument::Load(FileToBytes(FileName));
        } catch (const EOleError&) {
            throw;
        } catch (const Exception& e) {
            throw EOleError(u"The document " + FileName + u" cannot be opened: " + e.Message());
        }
        doc->FileName = FileName;
        doc->Name = ExtractFileName(FileName);
        // Listed, and thereby active, only once loaded; a failed open leaves the active document
        // unchanged.
        Docs().push_back(doc);
        return Make<TDocument>(doc);
    }
    TVariant Add()
    {
        auto doc = std::make_shared<TOpenDoc>();
        doc->Doc = TDocxDocument::New();
        // The counter never goes back, so after Document1 is closed the next new one is Document2.
        doc->Name = u"Document" + IntToStr(++m_added);
        Docs().push_back(doc);
        return Make<TDocument>(doc);
    }

    class TDocuments : public TAutomationObject {
    public:
        explicit TDocuments(std::shared_ptr<TApplication> App)
        {
            Member(u"Count", [App](const TArgs&) { return TVariant(Integer(App->Docs().size())); });
            Member(u"Open", [App](const TArgs& a) { return App->Open(RequiredArg(a, 0, u"FileName", u"Open").AsString()); });
            Member(u"Add", [App](const TArgs&) { return App->Add(); });
        }
    };

    std::vector<TDocRef> m_docs;  // the last one is the active one
    Integer m_added = 0;
};

// Weak, so being registered as running does not keep an application alive.
std::weak_ptr<TApplication>& Running()
{
    static std::weak_ptr<TApplication> running;
    return running;
}

}  // namespace

TVariant CreateWordApplication()
{
    auto app = std::make_shared<TApplication>();
    // Only the first application registers. A second one made while it lives is not the running
    // one, and does not take over when the first goes; the next one created then does.
    if (Running().expired()) Running() = app;
    return TVariant(std::static_pointer_cast<IAutomationObject>(app));
}

TVariant RunningWordApplication()
{
    const auto app = Running().lock();
    return app ? TVariant(std::static_pointer_cast<IAutomationObject>(app)) : TVariant();
}

}  // namespace gw
