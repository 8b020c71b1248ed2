// Reads PDF files with outside readers: poppler's pdfinfo, pdftotext and pdftoppm, and qpdf.
#pragma once

#include "tests/support/test_support.h"

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace gw::test {

// True when poppler's tools and qpdf are installed (the test command installs them).
inline bool PdfReadersInstalled()
{
    int code = -1;
    runCommand("command -v pdfinfo && command -v pdftotext && command -v pdftoppm && command -v qpdf", &code);
    return code == 0;
}

// pdfinfo's fields ("Pages", "Page size", "Title", ...) as it prints them.
inline std::map<std::string, std::string> PdfInfo(const std::filesystem::path& File)
{
    std::map<std::string, std::string> fields;
    std::istringstream lines(runCommand("pdfinfo '" + File.string() + "'"));
    for (std::string line; std::getline(lines, line);) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const size_t value = line.find_first_not_of(' ', colon + 1);
        fields[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
    }
    return fields;
}

// The text of one page (from 1) as pdftotext lays it out.
inline std::string PdfPageText(const std::filesystem::path& File, int Page)
{
    const std::string page = std::to_string(Page);
    return runCommand("pdftotext -layout -f " + page + " -l " + page + " '" + File.string() + "' -");
}

// qpdf --check: its exit code (0: the file is sound) and what it said.
inline int QpdfCheck(const std::filesystem::path& File, std::string* Said = nullptr)
{
    int code = -1;
    const std::string out = runCommand("qpdf --check '" + File.string() + "'", &code);
    if (Said) *Said = out;
    return code;
}

// Page (from 1) rendered by pdftoppm at 100 dpi as the PNG picturePath(Name) + ".png", for a
// person to look at; pdftoppm's exit code.
inline int SavePdfPageAsPng(const std::filesystem::path& File, int Page, const std::string& Name)
{
    const std::string page = std::to_string(Page);
    int code = -1;
    runCommand("pdftoppm -r 100 -png -singlefile -f " + page + " -l " + page + " '" + File.string() + "' '" +
                   picturePath(Name).string() + "'",
               &code);
    return code;
}

}  // namespace gw::test
