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

inline bool HasPython()
{
    int code = -1;
    runCommand("python3 -c 'import csv'", &code);
    return code == 0;
}

namespace detail {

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

inline TCsvRows RowsOfHex(const std::string& Text)
{
    TCsvRows rows;
    std::istringstream lines(Text);
    for (std::string line; std::getline(lines, line);) {
        rows.emplace_back();
        std::istringstream fields(line);
        for (std::string field; fields >> field;) {
            std::string bytes;
            for (size_t i = 0; field != "-" && i + 1 < field.size(); i += 2)
                bytes += static_cast<char>(std::stoi(field.substr(i, 2), nullptr, 16));
            rows.back().push_back(Utf8ToString(bytes));
        }
    }
    return rows;
}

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

// The rows as csv.reader(skipinitialspace=True) reads the file in Encoding.
inline TCsvRows PythonReadCsv(const std::filesystem::path& File, const std::string& Encoding, char Delimiter = ',')
{
    const std::string script =
        "import csv, sys\n"
        "with open(sys.argv[1], encoding=sys.argv[2], newline='') as f:\n"
        "    for row in csv.reader(f, delimiter=sys.argv[3], skipinitialspace=True):\n"
        "        sys.stdout.write(' '.join(x.encode('utf-8', 'surrogatepass').hex() or '-' for x in row) + '\\n')\n";
    return detail::RowsOfHex(detail::RunPython(File.string() + ".read.py", script,
                                               "'" + File.string() + "' " + Encoding + " '" + Delimiter + "'"));
}

// Writes the rows with csv.writer: Quoting "QUOTE_MINIMAL" or "QUOTE_ALL", LineEnd "crlf" or "lf".
inline void PythonWriteCsv(const std::filesystem::path& File, const TCsvRows& Rows, const std::string& Encoding,
                           const std::string& Quoting, const std::string& LineEnd, char Delimiter = ',')
{
    const std::filesystem::path rowsFile = File.string() + ".rows";
    writeBytes(rowsFile, detail::HexRows(Rows));
    const std::string script =
        "import csv, sys\n"
        "lines = open(sys.argv[2]).read().split('\\n')[:-1]\n"
        "rows = [[bytes.fromhex(x).decode('utf-8') if x != '-' else '' for x in l.split(' ')] for l in lines]\n"
        "with open(sys.argv[1], 'w', encoding=sys.argv[3], newline='') as f:\n"
        "    w = csv.writer(f, delimiter=sys.argv[6], quoting=getattr(csv, sys.argv[4]),\n"
        "                   lineterminator='\\r\\n' if sys.argv[5] == 'crlf' else '\\n')\n"
        "    w.writerows(rows)\n";
    detail::RunPython(File.string() + ".write.py", script,
                      "'" + File.string() + "' '" + rowsFile.string() + "' " + Encoding + " " + Quoting + " " + LineEnd +
                          " '" + Delimiter + "'");
    std::filesystem::remove(rowsFile);
}

}  // namespace gw::test
