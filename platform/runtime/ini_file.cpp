// INI files in memory (TMemIniFile) and written through at once (TIniFile).
#include "platform/runtime/ini_file.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/files.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"

#include <algorithm>
#include <unordered_map>
#include <sys/stat.h>

namespace gw {

// ---- TCustomIniFile ----

Integer TCustomIniFile::ReadInteger(StringView Section, StringView Ident, Integer Default)
{
    return StrToIntDef(Trim(ReadString(Section, Ident, u"")), Default);
}

void TCustomIniFile::WriteInteger(StringView Section, StringView Ident, Integer Value)
{
    WriteString(Section, Ident, IntToStr(Value));
}

bool TCustomIniFile::ReadBool(StringView Section, StringView Ident, bool Default)
{
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(StringView Section, StringView Ident, bool Value)
{
    WriteString(Section, Ident, Value ? u"1" : u"0");
}

double TCustomIniFile::ReadFloat(StringView Section, StringView Ident, double Default)
{
    double value = Default;
    const String text = Trim(ReadString(Section, Ident, u""));
    return !text.empty() && TryStrToFloat(text, value) ? value : Default;
}

void TCustomIniFile::WriteFloat(StringView Section, StringView Ident, double Value)
{
    WriteString(Section, Ident, FloatToStr(Value));
}

bool TCustomIniFile::SectionExists(StringView Section)
{
    TStringList names;
    ReadSections(&names);
    return names.IndexOf(TrimView(Section)) >= 0;
}

bool TCustomIniFile::ValueExists(StringView Section, StringView Ident)
{
    TStringList keys;
    ReadSection(Section, &keys);
    return keys.IndexOf(TrimView(Ident)) >= 0;
}

// ---- the file in memory ----

namespace {

bool HasLineBreak(StringView Text) { return Text.find_first_of(u"\r\n") != StringView::npos; }

// A name or value that would make other lines of the file, or that the file would not give back
// as what it is, is refused before anything changes.
void CheckStorable(StringView Section, StringView Ident, StringView Value)
{
    if (HasLineBreak(Section) || Section.find(u']') != StringView::npos)
        throw EIniFileException(u"\"" + String(Section) + u"\" cannot be the name of a section of an INI file");
    const StringView key = TrimView(Ident);
    if (key.empty() || HasLineBreak(Ident) || key.find(u'=') != StringView::npos || key[0] == u'[' || key[0] == u';')
        throw EIniFileException(u"\"" + String(Ident) + u"\" cannot be the name of a key of an INI file");
    if (HasLineBreak(Value))
        throw EIniFileException(u"The value of \"" + String(Ident) +
                                u"\" holds a line break, which an INI file cannot hold");
}

}  // namespace

// The lines of the file: comments, blank and unparsable lines, and the lines that start sections
// (with what follows their "]", a comment), are kept as they were so that rewriting the file loses
// nothing. Section names and keys are read without the blanks at their
// ends, so they are written and looked up without them too: " A " is the section that a reload
// finds as "[ A ]" or "[A]", and a value written under it is found again. Sections and keys are found through hashes of their
// case-free keys (the first of equal names wins, as a search from the top finds it), so that
// writing thousands of keys into one section does not search it once per key.
class TIniData {
public:
    struct Line {
        bool isValue = false;
        String key;
        String value;
        String raw;  // the line as read; empty for a value written since
    };
    struct Section {
        String name;
        std::vector<Line> lines;
        // Case-free key -> its first value line.
        std::unordered_map<String, std::size_t> keys;
        String raw;  // the line that starts it as read; empty for a section written since

        void IndexKeys()
        {
            keys.clear();
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (lines[i].isValue) keys.try_emplace(AnsiCompareTextKey(lines[i].key), i);
        }
    };

    std::vector<Line> preamble;
    std::vector<Section> sections;
    TStringList io;

    void Clear()
    {
        preamble.clear();
        sections.clear();
        m_sectionIndex.clear();
    }

    void Parse(const TStrings& lines)
    {
        Clear();
        std::vector<Line>* target = &preamble;
        for (Integer i = 0; i < lines.Count(); ++i) {
            const String text = lines.Get(i);
            const String trimmed = Trim(text);
            if (!trimmed.empty() && trimmed[0] == u'[') {
                const size_t close = trimmed.find(u']');
                const StringView name = StringView(trimmed).substr(1, close == String::npos ? String::npos : close - 1);
                sections.push_back({Trim(name), {}, {}, text});
                target = &sections.back().lines;
                continue;
            }
            Line line;
            const size_t eq = trimmed.find(u'=');
            if (!trimmed.empty() && trimmed[0] != u';' && eq != String::npos && eq > 0) {
                line.isValue = true;
                line.key = Trim(StringView(trimmed).substr(0, eq));
                line.value = Trim(StringView(trimmed).substr(eq + 1));
            }
            line.raw = text;
            target->push_back(std::move(line));
        }
        for (Section& s : sections) s.IndexKeys();
        IndexSections();
    }

    void Render(TStrings& out) const
    {
        const TUpdateScope update(out);
        out.Clear();
        auto put = [&](const std::vector<Line>& lines) {
            for (const Line& l : lines) out.Add(l.isValue && l.raw.empty() ? l.key + u"=" + l.value : l.raw);
        };
        put(preamble);
        for (const Section& s : sections) {
            out.Add(s.raw.empty() ? u"[" + s.name + u"]" : s.raw);
            put(s.lines);
        }
    }

    Section* Find(StringView name)
    {
        const auto at = m_sectionIndex.find(AnsiCompareTextKey(TrimView(name)));
        return at == m_sectionIndex.end() ? nullptr : &sections[at->second];
    }

    static Line* FindKey(Section& s, StringView key)
    {
        const auto at = s.keys.find(AnsiCompareTextKey(TrimView(key)));
        return at == s.keys.end() ? nullptr : &s.lines[at->second];
    }

    void Write(StringView section, StringView key, StringView value)
    {
        CheckStorable(section, key, value);
        section = TrimView(section);
        key = TrimView(key);
        Section* s = Find(section);
        if (s == nullptr) {
            // A blank line between sections, as the files are usually laid out.
            std::vector<Line>& last = sections.empty() ? preamble : sections.back().lines;
            if (!last.empty() && (last.back().isValue || !Trim(last.back().raw).empty())) last.push_back(Line{});
            sections.push_back({String(section), {}, {}, {}});
            m_sectionIndex.try_emplace(AnsiCompareTextKey(section), sections.size() - 1);
            s = &sections.back();
        }
        if (Line* l = FindKey(*s, key)) {
            l->value = String(value);
            l->raw.clear();  // written anew; untouched lines keep their own spelling
            return;
        }
        // After the last value, so that trailing blank lines and comments stay at the end: only
        // lines that are no values move, so the indexed lines keep their places.
        auto at = std::find_if(s->lines.rbegin(), s->lines.rend(), [](const Line& l) { return l.isValue; });
        const auto placed = s->lines.insert(at.base(), Line{true, String(key), String(value), {}});
        s->keys.try_emplace(AnsiCompareTextKey(key), std::size_t(placed - s->lines.begin()));
    }

    // Sections and keys removed: the places after them move, so their hashes are made again.
    void EraseSection(StringView name)
    {
        std::erase_if(sections, [&](const Section& s) { return AnsiCompareText(s.name, TrimView(name)) == 0; });
        IndexSections();
    }

    void DeleteKey(StringView section, StringView key)
    {
        Section* s = Find(section);
        if (s == nullptr) return;
        std::erase_if(s->lines, [&](const Line& l) { return l.isValue && AnsiCompareText(l.key, TrimView(key)) == 0; });
        s->IndexKeys();
    }

private:
    void IndexSections()
    {
        m_sectionIndex.clear();
        for (std::size_t i = 0; i < sections.size(); ++i) m_sectionIndex.try_emplace(AnsiCompareTextKey(sections[i].name), i);
    }

    // Case-free section name -> its first section.
    std::unordered_map<String, std::size_t> m_sectionIndex;
};

TMemIniFile::TMemIniFile(const String& FileName) : TCustomIniFile(FileName), m_data(std::make_unique<TIniData>())
{
    Rename(FileName, true);
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::Rename(const String& FileName, bool Reload)
{
    SetFileName(FileName);
    if (!Reload) return;
    m_data = std::make_unique<TIniData>();
    if (FileExists(FileName)) {
        m_data->io.LoadFromFile(FileName, TTextEncoding::Ansi);
        m_data->Parse(m_data->io);
    }
}

String TMemIniFile::ReadString(StringView Section, StringView Ident, StringView Default)
{
    if (TIniData::Section* s = m_data->Find(Section))
        if (const TIniData::Line* l = TIniData::FindKey(*s, Ident)) return l->value;
    return String(Default);
}

void TMemIniFile::WriteString(StringView Section, StringView Ident, StringView Value)
{
    m_data->Write(Section, Ident, Value);
}

void TMemIniFile::ReadSection(StringView Section, TStrings* Strings)
{
    const TUpdateScope update(*Strings);
    Strings->Clear();
    if (TIniData::Section* s = m_data->Find(Section))
        for (const TIniData::Line& l : s->lines)
            if (l.isValue) Strings->Add(l.key);
}

void TMemIniFile::ReadSections(TStrings* Strings)
{
    const TUpdateScope update(*Strings);
    Strings->Clear();
    for (const TIniData::Section& s : m_data->sections) Strings->Add(s.name);
}

void TMemIniFile::ReadSectionValues(StringView Section, TStrings* Strings)
{
    const TUpdateScope update(*Strings);
    Strings->Clear();
    if (TIniData::Section* s = m_data->Find(Section))
        for (const TIniData::Line& l : s->lines)
            if (l.isValue) Strings->Add(l.key + u"=" + l.value);
}

void TMemIniFile::EraseSection(StringView Section) { m_data->EraseSection(Section); }

void TMemIniFile::DeleteKey(StringView Section, StringView Ident) { m_data->DeleteKey(Section, Ident); }

void TMemIniFile::UpdateFile()
{
    m_data->Render(m_data->io);
    m_data->io.SaveToFile(FileName());
}

void TMemIniFile::Clear() { m_data->Clear(); }

void TMemIniFile::GetStrings(TStrings* List) const { m_data->Render(*List); }

void TMemIniFile::SetStrings(const TStrings* List) { m_data->Parse(*List); }

// ---- TIniFile ----

TIniFile::TIniFile(const String& FileName) : TCustomIniFile(FileName) {}

TIniFile::~TIniFile() = default;

TIniFile::Stamp TIniFile::StampOf(const String& FileName)
{
    struct stat st {};
    if (::stat(StringToFileName(FileName).c_str(), &st) != 0) return {};
    return {true, static_cast<Int64>(st.st_size),
            static_cast<Int64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, static_cast<Int64>(st.st_ino)};
}

TMemIniFile& TIniFile::Fresh()
{
    const Stamp now = StampOf(FileName());
    if (!m_file || !m_stamp || !(*m_stamp == now)) {
        m_file = std::make_unique<TMemIniFile>(FileName());
        m_stamp = now;
    }
    return *m_file;
}

void TIniFile::Store()
{
    try {
        m_file->UpdateFile();
    } catch (const EStreamError&) {
        m_file.reset();
        m_stamp.reset();
        throw EIniFileException(u"Unable to write to " + FileName());
    }
    m_stamp = StampOf(FileName());
}

namespace {

// A value enclosed in matching quotes, without them.
StringView Unquoted(StringView Value)
{
    if (Value.size() >= 2 && (Value[0] == u'"' || Value[0] == u'\'') && Value.back() == Value[0])
        return Value.substr(1, Value.size() - 2);
    return Value;
}

}  // namespace

String TIniFile::ReadString(StringView Section, StringView Ident, StringView Default)
{
    const String none(1, Char(0));
    const String value = Fresh().ReadString(Section, Ident, none);
    return value == none ? String(Default) : String(Unquoted(value));
}

void TIniFile::WriteString(StringView Section, StringView Ident, StringView Value)
{
    Fresh().WriteString(Section, Ident, Value);
    Store();
}

void TIniFile::ReadSection(StringView Section, TStrings* Strings) { Fresh().ReadSection(Section, Strings); }

void TIniFile::ReadSections(TStrings* Strings) { Fresh().ReadSections(Strings); }

// The values as ReadString gives them, without their quotes.
void TIniFile::ReadSectionValues(StringView Section, TStrings* Strings)
{
    Fresh().ReadSectionValues(Section, Strings);
    const TUpdateScope update(*Strings);
    for (Integer i = 0; i < Strings->Count(); ++i) {
        const String line = Strings->Get(i);
        const size_t eq = line.find(u'=');
        const StringView value = StringView(line).substr(eq + 1);
        if (Unquoted(value).size() != value.size()) Strings->Put(i, line.substr(0, eq + 1) + String(Unquoted(value)));
    }
}

void TIniFile::EraseSection(StringView Section)
{
    Fresh().EraseSection(Section);
    Store();
}

void TIniFile::DeleteKey(StringView Section, StringView Ident)
{
    Fresh().DeleteKey(Section, Ident);
    Store();
}

}  // namespace gw
