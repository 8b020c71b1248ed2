// The workbook file: opening its package, the sheets it lists, adding and naming sheets, styles
// of dates, and saving what changed.
#include "platform/office/xlsx_workbook.h"

#include "platform/automation/automation_object.h"
#include "platform/office/cell_reference.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"

#include <algorithm>
#include <cstring>

namespace gw {

namespace {

// The namespace of the id attribute that ties a sheet element to its relationship. AddSheet looks
// its prefix up by this value, since a workbook may bind it to a prefix other than "r".
constexpr const char* RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* WorksheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
constexpr const char* StylesType = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml";

// The parts of a new workbook, which must agree with each other: the part names listed here are
// the paths New puts into the package, with a leading slash, and the relationship targets below
// resolve to the same paths.
const char* const TemplateTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";
const char* const TemplateRootRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";
// The r:id here must match the worksheet's Id in TemplateWorkbookRels, or Open finds no part for
// the sheet and throws. The workbookView gives SetActiveSheet an element to write the active tab
// into.
const char* const TemplateWorkbook =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<bookViews><workbookView activeTab="0"/></bookViews>)"
    R"(<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const char* const TemplateWorkbookRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";
// Serves both as the first sheet of a new workbook and as the content of each sheet AddSheet
// makes. It does not say tabSelected, so an added sheet brings no selection of its own.
const char* const TemplateSheet =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<dimension ref="A1"/><sheetViews><sheetView workbookViewId="0"/></sheetViews>)"
    R"(<sheetFormatPr defaultRowHeight="15"/><sheetData/>)"
    R"(<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>)";
// Holds exactly one cell format, index 0, the one unstyled cells refer to. DateStyle counts on
// that when it starts from this text: it resets m_dateStyles to a single false.
const char* const TemplateStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/><family val="2"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>)"
    R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>)";

// Keeps the trailing slash so that a relative target can simply be appended: "xl/workbook.xml"
// gives "xl/", and a path without a slash gives an empty string.
std::string Folder(const std::string& Path)
{
    const std::size_t slash = Path.rfind('/');
    return slash == std::string::npos ? std::string() : Path.substr(0, slash + 1);
}

// A relationship's target as a package path: absolute ("/xl/x.xml") or relative to the source
// part's folder, ".." and "." resolved.
std::string Resolve(const std::string& BaseFolder, std::string_view Target)
{
    // An absolute target drops its slash because package paths are kept without one. With base
    // "xl/", "/xl/styles.xml" and "styles.xml" both end as "xl/styles.xml", and "../docs/a.xml"
    // becomes "docs/a.xml".
    std::string joined = !Target.empty() && Target.front() == '/' ? std::string(Target.substr(1)) : BaseFolder + std::string(Target);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= joined.size()) {
        // The last segment has no slash after it, so its end is clamped to the length; start then
        // becomes the length plus one and ends the loop.
        const std::size_t slash = std::min(joined.find('/', start), joined.size());
        const std::string part = joined.substr(start, slash - start);
        if (part == "..") {
            // A ".." that would climb above the package root is dropped, so the result still lies
            // within the package.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    std::string path;
    for (const std::string& p : parts) path += (path.empty() ? "" : "/") + p;
    return path;
}

// Relationship types are compared by their last segment because the transitional and strict forms
// of the standard put different namespaces before it. The size test comes first since the
// subtraction is unsigned and would wrap for a text shorter than the suffix.
bool EndsWith(std::string_view Text, std::string_view Suffix)
{
    return Text.size() >= Suffix.size() && Text.substr(Text.size() - Suffix.size()) == Suffix;
}

// A part's relationships lie in a "_rels" folder beside it, under its full name plus ".rels":
// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
std::string RelsPathOf(const std::string& Part)
{
    const std::size_t slash = Part.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : Part.substr(0, slash + 1);
    return folder + "_rels/" + Part.substr(slash == std::string::npos ? 0 : slash + 1) + ".rels";
}

// For parts the workbook cannot do without: a missing one throws with its path rather than reading
// as empty. The result refers to the bytes held by the package, so it must not be kept across a
// change to that part.
const std::string& PartBytes(const TZipPackage& Package, const std::string& Path)
{
    const TPackagePart* part = Package.Find(Path);
    if (!part) throw EPackageError(u"The workbook lacks its part " + Utf8ToString(Path));
    return part->Bytes;
}

// Whether a number format shows a date or a time: a built-in date format, or a format code that
// holds a day, month, year, hour or second outside quoted text, escapes and colour brackets.
bool IsDateFormat(unsigned Id, std::string_view Code)
{
    if ((Id >= 14 && Id <= 22) || (Id >= 27 && Id <= 36) || (Id >= 45 && Id <= 47) || (Id >= 50 && Id <= 58)) return true;
    bool quoted = false;
    for (std::size_t i = 0; i < Code.size(); ++i) {
        const char c = Code[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == '\\' || c == '_' || c == '*') {
            // These three signs take the next character as a literal, a width or a fill, so it is
            // skipped: the "d" in "0\d" does not make a date.
            ++i;
        } else if (c == '[') {
            const std::size_t close = Code.find(']', i);
            const std::string_view inside = Code.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
            // Brackets holding nothing but h, m or s are elapsed time, as in "[h]:mm", and count
            // as a time. Others, such as "[Red]" or a locale, are jumped over so that the "d" of
            // "Red" is not taken for a day.
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos) return true;
            // Without a closing bracket the inside was taken as empty and there is no place to go
            // on from, so the scan ends and the code counts as no date.
            if (close == std::string_view::npos) break;
            // The test of c itself is needed because strchr also finds the terminating zero of its
            // list, so a zero character in the code would otherwise match.
            i = close;
        } else if (std::strchr("dDmMyYhHsS", c) && c) {
            return true;
        }
    }
    return false;
}

// The prefix an element uses for a namespace, declaring one on the root when none is.
std::string PrefixFor(pugi::xml_node Root, const char* Namespace, const char* Wanted)
{
    for (pugi::xml_attribute a : Root.attributes()) {
        const std::string_view name = a.name();
        if (name.substr(0, 6) == "xmlns:" && std::strcmp(a.value(), Namespace) == 0) return std::string(name.substr(6));
    }
    Root.append_attribute((std::string("xmlns:") + Wanted).c_str()).set_value(Namespace);
    return Wanted;
}

}  // namespace

// Builds the package from the templates and then opens it the way a loaded file is opened, so a
// new workbook and a read one have their members filled by the same code.
std::unique_ptr<TXlsxWorkbook> TXlsxWorkbook::New()
{
    TZipPackage package;
    package.Put("[Content_Types].xml", TemplateTypes);
    package.Put("_rels/.rels", TemplateRootRels);
    package.Put("xl/workbook.xml", TemplateWorkbook);
    package.Put("xl/_rels/workbook.xml.rels", TemplateWorkbookRels);
    package.Put("xl/worksheets/sheet1.xml", TemplateSheet);
    package.Put("xl/styles.xml", TemplateStyles);
    std::unique_ptr<TXlsxWorkbook> book(new TXlsxWorkbook(std::move(package)));
    book->Open();
    return book;
}

std::unique_ptr<TXlsxWorkbook> TXlsxWorkbook::Load(std::string Bytes)
{
    std::unique_ptr<TXlsxWorkbook> book(new TXlsxWorkbook(TZipPackage::Read(std::move(Bytes))));
    book->Open();
    return book;
}

// Leaves the object with its package alone; New and Load call Open before handing it out, and the
// other methods depend on what Open fills in.
TXlsxWorkbook::TXlsxWorkbook(TZipPackage Package) : m_package(std::move(Package)) {}

// The order matters: the root relationships give the workbook's path, that path gives the
// workbook's own relationships, and those give the parts of the sheets, shared strings and styles.
// A missing required part, or a package with no workbook or sheet, throws.
void TXlsxWorkbook::Open()
{
    pugi::xml_document rootRels;
    ParsePart(rootRels, PartBytes(m_package, "_rels/.rels"), "_rels/.rels");
    for (pugi::xml_node rel : rootRels.document_element().children())
        if (EndsWith(rel.attribute("Type").value(), "/officeDocument"))
            m_workbookPath = Resolve(std::string(), rel.attribute("Target").value());
    if (m_workbookPath.empty()) throw EPackageError(u"The package holds no workbook");
    ParsePart(m_workbook, PartBytes(m_package, m_workbookPath), m_workbookPath);
    if (LocalName(m_workbook.document_element()) != "workbook") throw EPackageError(u"The package holds no workbook");
    m_relsPath = RelsPathOf(m_workbookPath);
    ParsePart(m_rels, PartBytes(m_package, m_relsPath), m_relsPath);
    ParsePart(m_types, PartBytes(m_package, "[Content_Types].xml"), "[Content_Types].xml");

    const pugi::xml_node sheets = ChildNamed(m_workbook.document_element(), "sheets");
    for (pugi::xml_node sheet : sheets.children()) {
        if (LocalName(sheet) != "sheet") continue;
        // This is the relationship id, usually written r:id, and not the sheetId attribute, which
        // is a separate number.
        const std::string id = AttributeNamed(sheet, "id").value();
        std::string path;
        bool worksheet = false;
        for (pugi::xml_node rel : m_rels.document_element().children())
            if (id == rel.attribute("Id").value()) {
                path = Resolve(Folder(m_workbookPath), rel.attribute("Target").value());
                // Chart sheets stand in the same list as worksheets. They are kept, so that
                // indexes match the order of the tabs, but are marked as no worksheet.
                worksheet = EndsWith(rel.attribute("Type").value(), "/worksheet");
            }
        if (path.empty() || !m_package.Has(path)) throw EPackageError(u"The workbook lacks the part of a sheet");
        // Node is a handle into m_workbook, so changing it changes the document that Save writes.
        // Sheet stays null until the sheet is asked for, which keeps opening a workbook from
        // reading its cells.
        m_sheets.push_back(TSheetEntry{.Node = sheet, .Path = path, .Sheet = nullptr, .Worksheet = worksheet});
    }
    // Past this check SheetCount() is at least 1, which the clamp below needs, as its upper bound
    // must not be under 0.
    if (m_sheets.empty()) throw EPackageError(u"The workbook holds no sheet");
    pugi::xml_node view = ChildNamed(ChildNamed(m_workbook.document_element(), "bookViews"), "workbookView");
    // A missing view or attribute reads as 0, and a tab past the end becomes the last sheet: 7 in
    // a workbook of three sheets gives 2.
    m_active = std::clamp(view.attribute("activeTab").as_int(0), 0, SheetCount() - 1);
    // A workbook may count its dates from 1904 rather than from 1900.
    if (ChildNamed(m_workbook.document_element(), "workbookPr").attribute("date1904").as_bool()) m_dateBase = EncodeDate(1904, 1, 1);
    ReadSharedStrings();
    ReadStyles();
}

// The path of the first part the workbook relates to by this type, or an empty string when there
// is none. It needs m_workbookPath and m_rels, so it can be used only after Open has read them.
// The part itself may still be absent, which callers check.
std::string TXlsxWorkbook::RelatedPath(std::string_view TypeSuffix) const
{
    for (pugi::xml_node rel : m_rels.document_element().children())
        if (EndsWith(rel.attribute("Type").value(), TypeSuffix))
            return Resolve(Folder(m_workbookPath), rel.attribute("Target").value());
    return std::string();
}

// Cells refer to shared strings by position, so each si element adds one entry even when its text
// is empty; skipping one would shift the strings after it. A workbook without the part simply has
// none.
void TXlsxWorkbook::ReadSharedStrings()
{
    const std::string path = RelatedPath("/sharedStrings");
    if (path.empty() || !m_package.Has(path)) return;
    pugi::xml_document doc;
    ParsePart(doc, PartBytes(m_package, path), path);
    for (pugi::xml_node si : doc.document_element().children()) {
        if (LocalName(si) != "si") continue;
        std::string text;
        // A string is either one plain text or a row of formatted runs, whose texts are joined and
        // their formatting dropped: runs "Ab" and "c" give "Abc". Other children, such as phonetic
        // hints, add nothing.
        for (pugi::xml_node n : si.children()) {
            if (LocalName(n) == "t")
                text += n.text().get();
            else if (LocalName(n) == "r")
                text += ChildNamed(n, "t").text().get();
        }
        m_shared.push_back(UnescapeSheetText(text));
    }
}

// Fills m_dateStyles with one flag for each cell format, in order, so that a cell's style number
// indexes it directly. The parsed styles stay in m_styles because DateStyle adds to them.
void TXlsxWorkbook::ReadStyles()
{
    m_stylesPath = RelatedPath("/styles");
    if (m_stylesPath.empty() || !m_package.Has(m_stylesPath)) return;
    ParsePart(m_styles, PartBytes(m_package, m_stylesPath), m_stylesPath);
    pugi::xml_node root = m_styles.document_element();
    // Formats the file defines itself, by id. A built-in format has no entry here, so its code
    // stays empty and IsDateFormat decides by the id. An id of 164 with the code "dd.mm.yyyy" is
    // outside the built-in ranges and is found by its first "d".
    std::vector<std::pair<unsigned, std::string>> formats;
    for (pugi::xml_node f : ChildNamed(root, "numFmts").children())
        formats.emplace_back(f.attribute("numFmtId").as_uint(), f.attribute("formatCode").value());
    for (pugi::xml_node xf : ChildNamed(root, "cellXfs").children()) {
        if (LocalName(xf) != "xf") continue;
        const unsigned id = xf.attribute("numFmtId").as_uint();
        std::string code;
        for (const auto& [fid, fcode] : formats)
            if (fid == id) code = fcode;
        m_dateStyles.push_back(IsDateFormat(id, code));
    }
}

// A negative index turns into a huge unsigned one, so at() throws for it just as for one past the
// end.
String TXlsxWorkbook::SheetName(Integer Index) const
{
    return Utf8ToString(m_sheets.at(std::size_t(Index)).Node.attribute("name").value());
}

// Throws when the name cannot be used, and returns nothing otherwise. Except is the index of the
// sheet being renamed: it is left out of the comparison, which ignores case, so "data" can become
// "Data" on the same sheet. The length is counted in UTF-16 units, and the test for empty must
// come first because front() and back() need a character.
void TXlsxWorkbook::CheckSheetName(const String& Name, Integer Except) const
{
    if (Name.empty() || Name.size() > 31 || Name.find_first_of(u"[]:*?/\\") != String::npos || Name.front() == u'\'' ||
        Name.back() == u'\'' || !std::all_of(Name.begin(), Name.end(), XmlCanHold))
        throw EOleError(u"The sheet name " + Name + u" is not valid");
    for (Integer i = 0; i < SheetCount(); ++i)
        if (i != Except && AnsiSameText(SheetName(i), Name))
            throw EOleError(u"The sheet name " + Name + u" is already taken");
}

void TXlsxWorkbook::SetSheetName(Integer Index, const String& Name)
{
    // Checked before anything is touched, so a refused name leaves the workbook as it was.
    CheckSheetName(Name, Index);
    m_sheets.at(std::size_t(Index)).Node.attribute("name").set_value(StringToUtf8(Name).c_str());
    m_structureChanged = true;
}

// Takes the lowest free id: with rId1 and rId2 in use the new one is rId3, and a gap is filled
// first. Target is written as given, so it must be relative to the workbook's folder or start with
// a slash. The element is returned so that the caller can refer to its Id.
pugi::xml_node TXlsxWorkbook::AddRelationship(std::string_view TypeSuffix, const std::string& Target)
{
    pugi::xml_node root = m_rels.document_element();
    std::string id;
    for (int n = 1;; ++n) {
        id = "rId" + std::to_string(n);
        bool taken = false;
        for (pugi::xml_node rel : root.children()) taken = taken || id == rel.attribute("Id").value();
        if (!taken) break;
    }
    pugi::xml_node rel = root.append_child("Relationship");
    rel.append_attribute("Id").set_value(id.c_str());
    rel.append_attribute("Type").set_value((std::string("http://schemas.openxmlformats.org/officeDocument/2006/relationships") +
                                            std::string(TypeSuffix))
                                               .c_str());
    rel.append_attribute("Target").set_value(Target.c_str());
    m_structureChanged = true;
    return rel;
}

// Path is a package path without a leading slash; the content type list wants one, so it is added
// here.
void TXlsxWorkbook::AddContentType(const std::string& Path, const char* ContentType)
{
    pugi::xml_node o = m_types.document_element().append_child("Override");
    o.append_attribute("PartName").set_value(("/" + Path).c_str());
    o.append_attribute("ContentType").set_value(ContentType);
    m_structureChanged = true;
}

// Adds the sheet to the relationships, the content types, the package and the workbook's list,
// then makes it active and returns its index. In a workbook fresh from New this gives the part
// sheet2.xml, relationship rId3, sheetId 2 and the name "Sheet2".
Integer TXlsxWorkbook::AddSheet()
{
    const std::string folder = Folder(m_workbookPath);
    std::string target;
    // The number comes from the parts present, not from the count of sheets, as a file may number
    // its parts with gaps or in another order; an existing part must not be overwritten.
    for (int n = 1;; ++n) {
        target = "worksheets/sheet" + std::to_string(n) + ".xml";
        if (!m_package.Has(folder + target)) break;
    }
    const std::string path = folder + target;
    const pugi::xml_node rel = AddRelationship("/worksheet", target);
    AddContentType(path, WorksheetType);
    // Stored at once, because Save writes back only sheets that report a change and a sheet left
    // blank must still have its part.
    m_package.Put(path, TemplateSheet);

    pugi::xml_node root = m_workbook.document_element();
    const std::string prefix = PrefixFor(root, RelNs, "r");
    // Eight is the length of "workbook", which Open made sure is the local name: "x:workbook"
    // leaves "x:", and an unprefixed root leaves nothing. The new element needs this prefix to be
    // in the same namespace as its siblings.
    const std::string mainPrefix = std::string(root.name()).substr(0, std::string(root.name()).size() - 8);
    pugi::xml_node sheets = ChildNamed(root, "sheets");
    // One more than the highest sheetId in use, so the ids need not be consecutive: 1 and 5 give
    // 6.
    unsigned sheetId = 0;
    for (const TSheetEntry& e : m_sheets) sheetId = std::max(sheetId, e.Node.attribute("sheetId").as_uint());
    String name;
    // Starts at the count plus one and goes on past names in use: with two sheets called "Data"
    // and "sheet3", "Sheet3" is taken and the new sheet is "Sheet4".
    for (Integer n = SheetCount() + 1;; ++n) {
        name = u"Sheet" + Utf8ToString(std::to_string(n));
        bool taken = false;
        for (Integer i = 0; i < SheetCount(); ++i) taken = taken || AnsiSameText(SheetName(i), name);
        if (!taken) break;
    }
    pugi::xml_node node = sheets.append_child((mainPrefix + "sheet").c_str());
    node.append_attribute("name").set_value(StringToUtf8(name).c_str());
    node.append_attribute("sheetId").set_value(sheetId + 1);
    node.append_attribute((prefix + ":id").c_str()).set_value(rel.attribute("Id").value());
    m_sheets.push_back(TSheetEntry{
        .Node = node, .Path = path, .Sheet = std::make_unique<TXlsxSheet>(TemplateSheet), .Worksheet = true});
    // Set here because this sheet does not go through the loading in Sheet(), which otherwise
    // passes on the workbook's date base.
    m_sheets.back().Sheet->DateBase = m_dateBase;
    // Must follow the push_back: the index is clamped to the sheets in the list, so before it the
    // new sheet could not be chosen.
    SetActiveSheet(SheetCount() - 1);
    return m_active;
}

// An index out of range is brought to the nearest sheet rather than refused. m_active is set
// before DeselectOtherSheets, which leaves that sheet alone and clears the selection of the
// others; tabs left selected together would be edited as a group in Excel.
void TXlsxWorkbook::SetActiveSheet(Integer Index)
{
    m_active = std::clamp(Index, 0, SheetCount() - 1);
    DeselectOtherSheets();
    pugi::xml_node view = ChildNamed(ChildNamed(m_workbook.document_element(), "bookViews"), "workbookView");
    if (!view) return;
    if (!view.attribute("activeTab")) view.append_attribute("activeTab");
    view.attribute("activeTab").set_value(m_active);
    m_structureChanged = true;
}

namespace {

// Whether a sheet's part may say that its tab is selected: its text is read a piece at a time up
// to its cells, where the view that would say so stands before them, so that a large sheet is not
// read whole for this.
bool MayBeSelected(const TZipPackage& Package, const std::string& Path)
{
    const std::unique_ptr<TPartReader> reader = Package.OpenPart(Path);
    if (!reader) return false;
    std::string head;
    char buffer[16384];
    for (std::size_t n = 0; (n = reader->Read(buffer, sizeof buffer)) > 0;) {
        // The text is gathered rather than searched piece by piece, so a word split between two
        // reads is still found.
        head.append(buffer, n);
        const std::size_t cells = head.find("sheetData");
        // When tabSelected is not found the position is npos, which is never below cells, so the
        // answer is false. A match after the cell data began does not count.
        if (cells != std::string::npos) return head.find("tabSelected") < cells;
    }
    return head.find("tabSelected") != std::string::npos;
}

// A style sheet's cell formats made where the schema orders them (after the number formats, fonts,
// fills, borders and cell style formats; before the rest), in the sheet's own prefix, holding the
// plain format every unstyled cell refers to as 0.
pugi::xml_node NewCellFormats(pugi::xml_node Root)
{
    const std::string name = Root.name();
    const std::string prefix = name.substr(0, name.size() - LocalName(Root).size());
    pugi::xml_node before;
    // Keeps the last of the elements that must come before, so the new one goes right after it;
    // with none of them present it becomes the first child.
    for (pugi::xml_node c : Root.children()) {
        const std::string_view local = LocalName(c);
        if (local == "numFmts" || local == "fonts" || local == "fills" || local == "borders" || local == "cellStyleXfs")
            before = c;
    }
    pugi::xml_node xfs = before ? Root.insert_child_after((prefix + "cellXfs").c_str(), before)
                                : Root.prepend_child((prefix + "cellXfs").c_str());
    pugi::xml_node plain = xfs.append_child((prefix + "xf").c_str());
    for (const char* a : {"numFmtId", "fontId", "fillId", "borderId", "xfId"}) plain.append_attribute(a).set_value(0);
    return xfs;
}

}  // namespace

// Works on the text of unread sheets first, so choosing a tab in a workbook with many large sheets
// does not load them. A failure in one sheet does not stop the others from being handled.
void TXlsxWorkbook::DeselectOtherSheets()
{
    for (Integer i = 0; i < SheetCount(); ++i) {
        if (i == m_active) continue;
        TSheetEntry& entry = m_sheets[std::size_t(i)];
        try {
            // A sheet not read yet is read only when its text may say so, and let go again
            // unless it did.
            if (entry.Sheet)
                entry.Sheet->Deselect();
            else if (MayBeSelected(m_package, entry.Path) && !Sheet(i).Deselect())
                entry.Sheet.reset();
        } catch (const Exception&) {
            // a sheet that cannot be read keeps its view: it is refused when it is read
        }
    }
}

// Reads the sheet on first use and keeps it. The sheet is held by pointer, so the reference stays
// good when AddSheet makes the list grow.
TXlsxSheet& TXlsxWorkbook::Sheet(Integer Index)
{
    TSheetEntry& entry = m_sheets.at(std::size_t(Index));
    // The package keeps the part as read until the sheet is saved, which it is only once written
    // into (and so read into a tree).
    if (!entry.Sheet) {
        entry.Sheet = std::make_unique<TXlsxSheet>(m_package, entry.Path);
        entry.Sheet->DateBase = m_dateBase;
    }
    return *entry.Sheet;
}

// Gives the index of a cell format that shows a date, or a date and time, adding it to the styles
// on the first request and remembering it for each of the two kinds.
Integer TXlsxWorkbook::DateStyle(bool WithTime)
{
    Integer& cached = m_dateStyle[WithTime ? 1 : 0];
    if (cached >= 0) return cached;
    if (m_stylesPath.empty() || !m_package.Has(m_stylesPath)) {
        m_stylesPath = Folder(m_workbookPath) + "styles.xml";
        AddRelationship("/styles", "styles.xml");
        AddContentType(m_stylesPath, StylesType);
        ParsePart(m_styles, TemplateStyles, m_stylesPath);
        m_dateStyles.assign(1, false);
    }
    pugi::xml_node root = m_styles.document_element();
    pugi::xml_node xfs = ChildNamed(root, "cellXfs");
    if (!xfs) {
        xfs = NewCellFormats(root);
        m_dateStyles.assign(1, false);
    }
    // Seven is the length of "cellXfs": "x:cellXfs" leaves "x:", and the new element is "x:xf".
    const std::string name = std::string(xfs.name()).substr(0, std::string(xfs.name()).size() - 7) + "xf";
    pugi::xml_node xf = xfs.append_child(name.c_str());
    // Both numbers are built-in formats, so no format code has to be added, and both lie in the
    // range IsDateFormat accepts, so the file reads back as dates.
    xf.append_attribute("numFmtId").set_value(WithTime ? 22 : 14);
    for (const char* a : {"fontId", "fillId", "borderId", "xfId"}) xf.append_attribute(a).set_value(0);
    xf.append_attribute("applyNumberFormat").set_value(1);
    // Taken before the push, since the new format's index is the number of formats before it: with
    // one plain format the date style is 1 and the count written below is 2.
    cached = Integer(m_dateStyles.size());
    m_dateStyles.push_back(true);
    if (!xfs.attribute("count")) xfs.append_attribute("count");
    xfs.attribute("count").set_value(std::size_t(m_dateStyles.size()));
    m_stylesChanged = true;
    return cached;
}

// The calculation chain lists the cells that hold formulas, and after an edit it may no longer fit
// them. It is optional and a spreadsheet program builds it anew, so it is dropped whole: the part,
// its relationship and its content type, as a leftover mention would point to nothing.
void TXlsxWorkbook::DropCalcChain()
{
    pugi::xml_node root = m_rels.document_element();
    for (pugi::xml_node rel = root.first_child(); rel;) {
        // Taken before the element may be removed, as a removed node can no longer lead to its
        // sibling; the inner loop does the same.
        const pugi::xml_node next = rel.next_sibling();
        if (EndsWith(rel.attribute("Type").value(), "/calcChain")) {
            const std::string path = Resolve(Folder(m_workbookPath), rel.attribute("Target").value());
            m_package.Remove(path);
            root.remove_child(rel);
            pugi::xml_node types = m_types.document_element();
            for (pugi::xml_node o = types.first_child(); o;) {
                const pugi::xml_node after = o.next_sibling();
                if (("/" + path) == o.attribute("PartName").value()) types.remove_child(o);
                o = after;
            }
            m_structureChanged = true;
        }
        rel = next;
    }
}

// Writes back the parts that changed and leaves the others in the package as they were read.
std::string TXlsxWorkbook::Save()
{
    bool written = false;
    for (TSheetEntry& entry : m_sheets)
        if (entry.Sheet && entry.Sheet->Changed()) {
            entry.Sheet->SaveInto(m_package, entry.Path);
            // Changed and Modified are asked separately: a sheet may need saving without being
            // Modified, and then the calculation chain is kept.
            written = written || entry.Sheet->Modified();
        }
    // Must come before the structure is written, because it edits the relationships and content
    // types and sets m_structureChanged when it removes something.
    if (written) DropCalcChain();
    if (m_stylesChanged) m_package.Put(m_stylesPath, SaveXml(m_styles));
    if (m_structureChanged) {
        m_package.Put(m_workbookPath, SaveXml(m_workbook));
        m_package.Put(m_relsPath, SaveXml(m_rels));
        m_package.Put("[Content_Types].xml", SaveXml(m_types));
    }
    return m_package.Write();
}

}  // namespace gw
