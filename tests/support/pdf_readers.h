// Reads PDF files with outside readers: poppler's pdfinfo, pdftotext and pdftoppm, and qpdf.
#pragma once

#include "tests/support/test_support.h"

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

// A word as pdftotext -bbox finds it: its text and its box in points.
struct TPdfWord {
    std::string Text;
    double XMin = 0;
    double YMin = 0;
    double XMax = 0;
    double YMax = 0;
};

// The words of one page (from 1; 0: of every page), in pdftotext's order.
inline std::vector<TPdfWord> PdfWords(const std::filesystem::path& File, int Page = 0)
{
    const std::string pages = Page > 0 ? " -f " + std::to_string(Page) + " -l " + std::to_string(Page) : "";
    const std::string html = runCommand("pdftotext -bbox" + pages + " '" + File.string() + "' -");
    auto attribute = [](const std::string& tag, const std::string& name) {
        const size_t at = tag.find(name + "=\"") + name.size() + 2;
        return std::stod(tag.substr(at, tag.find('"', at) - at));
    };
    std::vector<TPdfWord> words;
    for (size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
        const size_t close = html.find('>', at), end = html.find("</word>", close);
        const std::string tag = html.substr(at, close - at);
        words.push_back({html.substr(close + 1, end - close - 1), attribute(tag, "xMin"), attribute(tag, "yMin"),
                         attribute(tag, "xMax"), attribute(tag, "yMax")});
    }
    return words;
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
