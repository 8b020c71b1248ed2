// A workbook file (.xlsx) in memory: its package, the workbook part with its sheets, the
// relationships and content types, shared strings and styles. New and opened workbooks are one
// kind: a new one is opened from a built-in package, so one writer saves both. Parts the stand-in
// does not change are written back as they were read; a sheet it writes drops the stale
// calculation chain.
#pragma once

#include "platform/office/office_xml.h"
#include "platform/office/xlsx_sheet.h"
#include "platform/office/zip_package.h"

#include <memory>
#include <string>
#include <vector>

namespace gw {

class TXlsxWorkbook {
public:
    static std::unique_ptr<TXlsxWorkbook> New();
    // Raises EPackageError for a file that is no workbook.
    static std::unique_ptr<TXlsxWorkbook> Load(std::string Bytes);

    Integer SheetCount() const { return Integer(m_sheets.size()); }
    // Indexes from 0.
    String SheetName(Integer Index) const;
    // Raises EOleError for a name the application would refuse (empty, longer than 31, one of
    // []:*?/\, another sheet's).
    void SetSheetName(Integer Index, const String& Name);
    // A new empty sheet at the end, named "Sheet" and the first free number; it becomes active.
    Integer AddSheet();
    // Whether the sheet is a worksheet, one of cells: a chart sheet (or any other kind) is none.
    bool IsWorksheet(Integer Index) const { return m_sheets.at(std::size_t(Index)).Worksheet; }
    Integer ActiveSheet() const { return m_active; }
    // The other sheets' tabs are taken out of the selection: the application would open the
    // workbook with them grouped with the active one.
    void SetActiveSheet(Integer Index);
    TXlsxSheet& Sheet(Integer Index);
    TSheetReadContext ReadContext() const
    {
        return TSheetReadContext{.SharedStrings = &m_shared, .DateStyles = &m_dateStyles, .DateBase = m_dateBase};
    }
    // The cell style of dates (with a time of day or without), added on first use.
    Integer DateStyle(bool WithTime);
    // The package's bytes.
    std::string Save();

private:
    struct TSheetEntry {
        pugi::xml_node Node;  // in the workbook part's <sheets>
        std::string Path;
        std::unique_ptr<TXlsxSheet> Sheet;
        bool Worksheet = true;
    };
    explicit TXlsxWorkbook(TZipPackage Package);
    void Open();
    void ReadSharedStrings();
    void ReadStyles();
    // The path of the part a workbook relationship of that kind names, or empty.
    std::string RelatedPath(std::string_view TypeSuffix) const;
    pugi::xml_node AddRelationship(std::string_view TypeSuffix, const std::string& Target);
    void AddContentType(const std::string& Path, const char* ContentType);
    void DropCalcChain();
    void CheckSheetName(const String& Name, Integer Except) const;
    void DeselectOtherSheets();

    TZipPackage m_package;
    std::string m_workbookPath;
    std::string m_relsPath;
    pugi::xml_document m_workbook;
    pugi::xml_document m_rels;
    pugi::xml_document m_types;
    pugi::xml_document m_styles;
    std::string m_stylesPath;
    std::vector<String> m_shared;
    std::vector<bool> m_dateStyles;
    std::vector<TSheetEntry> m_sheets;
    Integer m_active = 0;
    TDateTime m_dateBase = 0;  // 1462 when the workbook counts its dates from 1904
    Integer m_dateStyle[2] = {-1, -1};
    bool m_structureChanged = false;
    bool m_stylesChanged = false;
};

}  // namespace gw
