// A word-processing document file (.docx) in memory: its body as paragraphs and tables, worked
// on at character positions as the word processor counts them (a paragraph is its text and its
// mark; a table is its cells' paragraphs and one mark per row). A new document is opened from a
// built-in package, so one writer saves both; parts other than the body are written back as read.
#pragma once

#include "platform/office/office_xml.h"
#include "platform/office/zip_package.h"
#include "platform/runtime/types.h"

#include <memory>
#include <string>

namespace gw {

class TDocxDocument {
public:
    static std::unique_ptr<TDocxDocument> New();
    // Raises EPackageError for a file that is no document.
    static std::unique_ptr<TDocxDocument> Load(std::string_view Bytes);

    // The position after the last paragraph's text.
    Integer End() const;
    // The start of the last paragraph.
    Integer LastParagraphStart() const;
    // Types text at Pos (line breaks start paragraphs, tabs are tabs) and moves Pos past it.
    void TypeText(Integer& Pos, StringView Text);
    // Ends the paragraph at Pos: what stands before goes into a paragraph of its own.
    void TypeParagraph(Integer& Pos);
    void AddParagraph();
    // Bookmark names are compared without regard to letter case.
    bool HasBookmark(StringView Name) const;
    // Where a table at the bookmark goes: right after the paragraph (or table) that holds it.
    Integer BookmarkPosition(StringView Name) const;
    // A table of empty cells at Pos (a paragraph split there when Pos lies inside its text);
    // answers its index among the body's tables.
    Integer AddTable(Integer Pos, Integer Rows, Integer Cols);
    Integer TableCount() const;
    // Cells from 1. Text goes after the cell's text, line breaks starting paragraphs; alignment
    // 0 left, 1 centred, 2 right, 3 justified applies to all the cell's paragraphs.
    void CellInsertAfter(Integer Table, Integer Row, Integer Col, StringView Text);
    void SetCellAlignment(Integer Table, Integer Row, Integer Col, Integer Alignment);
    Integer CellAlignment(Integer Table, Integer Row, Integer Col) const;
    std::string Save();

private:
    explicit TDocxDocument(TZipPackage Package);
    void Open();
    struct TPlace {
        pugi::xml_node Block;  // a body child, or null at the end
        Integer Offset = 0;    // inside a paragraph's text
    };
    TPlace Place(Integer Pos) const;
    // The prefix of the document's elements ("w:").
    std::string Prefix() const;
    Integer StartOf(pugi::xml_node Block) const;
    // Splits a paragraph so that its first Offset characters stand in a new paragraph before
    // it; answers the paragraph that keeps the rest.
    pugi::xml_node SplitParagraph(pugi::xml_node Paragraph, Integer Offset);
    pugi::xml_node InsertRun(TPlace At, StringView Text);
    pugi::xml_node NewParagraphBefore(pugi::xml_node Before);
    pugi::xml_node Cell(Integer Table, Integer Row, Integer Col) const;
    // Row Row (from 0) of table Table, or null.
    pugi::xml_node TableRow(Integer Table, Integer Row) const;

    TZipPackage m_package;
    std::string m_documentPath;
    pugi::xml_document m_document;
    pugi::xml_node m_body;
    bool m_changed = false;
    // The row a cell was last found in: a table filled row after row (a grid written cell by
    // cell) finds each cell from there instead of walking the table from its first row, which
    // made a table of many rows cost the square of its rows. Only AddTable moves tables.
    struct TRowCursor {
        Integer Table = -1;
        pugi::xml_node TableNode;
        Integer Row = -1;
        pugi::xml_node RowNode;
    };
    mutable TRowCursor m_cursor;
};

}  // namespace gw
