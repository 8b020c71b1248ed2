// Python's csv module as the outside reader and writer of delimited files: rows go to and come
// from it hex-encoded, one row a line.
#pragma once

#include "platform/runtime/unicode.h"
#include "tests/support/test_support.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace gw::test {

using TCsvRows = std::vector<std::vector<String>>;

// The exit code alone decides: code starts at -1, so a run that leaves it unset counts as no
// Python.
inline bool HasPython()
{
    int code = -1;
    runCommand("python3 -c 'import csv'", &code);
    return code == 0;
}

namespace detail {

// Hex keeps blanks, delimiters and line breaks inside a field apart from those that frame the
// rows. Fields are joined by one space and an empty field is "-", as no digits would leave nothing
// to see: the row "a,b", "" becomes "612c62 -". A row without fields gives an empty line.
inline std::string HexRows(const TCsvRows& Rows)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const auto& row : Rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += ' ';
            const std::string utf8 = StringToUtf8(row[i]);
            if (utf8.empty()) out += '-';
            for (const unsigned char b : utf8) {
                out += digits[b >> 4];
                out += digits[b & 15];
            }
        }
        out += '\n';
    }
    return out;
}

// Reverses HexRows and reads the rows the reading script prints in the same form. An empty line
// still adds a row, one without fields.
inline TCsvRows RowsOfHex(const std::string& Text)
{
    TCsvRows rows;
    std::istringstream lines(Text);
    for (std::string line; std::getline(lines, line);) {
        rows.emplace_back();
        std::istringstream fields(line);
        for (std::string field; fields >> field;) {
            std::string bytes;
            // "-" skips the loop and leaves the field empty; otherwise each pair of digits is a
            // byte, so "612c" gives "a,".
            for (size_t i = 0; field != "-" && i + 1 < field.size(); i += 2)
                bytes += static_cast<char>(std::stoi(field.substr(i, 2), nullptr, 16));
            rows.back().push_back(Utf8ToString(bytes));
        }
    }
    return rows;
}

// The script is removed before the exit code is looked at, so a failed run leaves no script
// behind; the exception carries what the command returned. Args enters the command line as it
// stands, so callers quote the paths in it.
inline std::string RunPython(const std::filesystem::path& Script, const std::string& Source, const std::string& Args)
{
    writeBytes(Script, Source);
    int code = -1;
    const std::string out = runCommand("python3 '" + Script.string() + "' " + Args, &code);
    std::filesystem::remove(Script);
    if (code != 0) throw std::runtime_error("python3 failed: " + out);
    return out;
}

}  // namespace detail

// PythonReadCsv uses just File, Encoding and Delimiter; PythonWriteCsv uses every field. Encoding
// goes to Python's open, so it must be a codec name Python knows.
struct TPythonCsvFile {
    std::filesystem::path File;
    std::string Encoding;
    char Delimiter = ',';
    // For writing: the rows, "QUOTE_MINIMAL" or "QUOTE_ALL", and "crlf" or "lf".
    TCsvRows Rows = {};
    // Looked up by name in Python's csv module, so it must be spelled as the constant is there.
    std::string Quoting = "QUOTE_MINIMAL";
    // Any value but "crlf" ends the rows with a bare line feed.
    std::string LineEnd = "crlf";
};

// The rows of each file as csv.reader(skipinitialspace=True) reads it; one run of Python.
inline std::vector<TCsvRows> PythonReadCsv(const std::vector<TPythonCsvFile>& Files)
{
    // One line a file, its parts split by \x1f, so no part may hold that character or a line
    // break. The delimiter travels as its number, a comma as 44.
    std::string list;
    for (const TPythonCsvFile& f : Files)
        list += f.File.string() + "\x1f" + f.Encoding + "\x1f" + std::to_string(int(f.Delimiter)) + "\n";
    // Files must not be empty: the first one's path names the list and the script.
    const std::filesystem::path listFile = Files.front().File.string() + ".list";
    writeBytes(listFile, list);
    // Opening with newline='' hands line breaks inside quoted fields to csv.reader unchanged. A
    // line "=" closes each file; hex rows cannot contain that sign.
    const std::string script =
        "import csv, sys\n"
        "for spec in open(sys.argv[1], encoding='utf-8').read().split('\\n')[:-1]:\n"
        "    name, encoding, delimiter = spec.split('\\x1f')\n"
        "    with open(name, encoding=encoding, newline='') as f:\n"
        "        for row in csv.reader(f, delimiter=chr(int(delimiter)), skipinitialspace=True):\n"
        "            sys.stdout.write(' '.join(x.encode('utf-8', 'surrogatepass').hex() or '-' for x in row) + '\\n')\n"
        "    sys.stdout.write('=\\n')\n";
    const std::string out = detail::RunPython(listFile.string() + ".py", script, "'" + listFile.string() + "'");
    std::filesystem::remove(listFile);
    std::vector<TCsvRows> files;
    // Cuts the output at each "=" line, keeping the order of Files. A file without rows still gets
    // its entry: "61 62\n=\n=\n" yields one row of two fields, then an empty file.
    size_t at = 0;
    for (size_t end; (end = out.find("=\n", at)) != std::string::npos; at = end + 2)
        files.push_back(detail::RowsOfHex(out.substr(at, end - at)));
    return files;
}

// Writes each file's rows with csv.writer; one run of Python.
inline void PythonWriteCsv(const std::vector<TPythonCsvFile>& Files)
{
    std::string list;
    for (const TPythonCsvFile& f : Files) {
        const std::string rowsFile = f.File.string() + ".rows";
        writeBytes(rowsFile, detail::HexRows(f.Rows));
        list += f.File.string() + "\x1f" + rowsFile + "\x1f" + f.Encoding + "\x1f" + f.Quoting + "\x1f" + f.LineEnd +
                "\x1f" + std::to_string(int(f.Delimiter)) + "\n";
    }
    const std::filesystem::path listFile = Files.front().File.string() + ".list";
    writeBytes(listFile, list);
    // Dropping the last piece of each split removes the empty text after the final line feed. Here
    // newline='' keeps Python from translating the chosen line ends.
    const std::string script =
        "import csv, sys\n"
        "for spec in open(sys.argv[1], encoding='utf-8').read().split('\\n')[:-1]:\n"
        "    name, rows, encoding, quoting, end, delimiter = spec.split('\\x1f')\n"
        "    lines = open(rows).read().split('\\n')[:-1]\n"
        "    data = [[bytes.fromhex(x).decode('utf-8') if x != '-' else '' for x in l.split(' ')] for l in lines]\n"
        "    with open(name, 'w', encoding=encoding, newline='') as f:\n"
        "        w = csv.writer(f, delimiter=chr(int(delimiter)), quoting=getattr(csv, quoting),\n"
        "                       lineterminator='\\r\\n' if end == 'crlf' else '\\n')\n"
        "        w.writerows(data)\n";
    detail::RunPython(listFile.string() + ".py", script, "'" + listFile.string() + "'");
    std::filesystem::remove(listFile);
    // The rows files can go only now, as the single run reads them all.
    for (const TPythonCsvFile& f : Files) std::filesystem::remove(f.File.string() + ".rows");
}

}  // namespace gw::test
