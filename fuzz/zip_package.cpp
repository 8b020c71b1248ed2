// Fuzz target: the office package reader on outside archives, beyond what the workbook target asks
// of it: every part read a piece at a time (large parts, or parts whose entry claims a large size,
// through the reader on its own thread) must give the bytes the part holds; names are unique as
// the package compares them and never name a folder; what was read writes an archive that reads
// back to the same parts in the same order. Refusals are EPackageError alone.
#include "fuzz/fuzz_support.h"

#include "platform/office/zip_package.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace gw;
using gw::fuzz::Fail;

std::string ReadWhole(TPartReader& Reader)
{
    std::string out;
    char chunk[4096];
    for (;;) {
        const std::size_t n = Reader.Read(chunk, sizeof chunk);
        if (n == 0) return out;
        if (n > sizeof chunk) Fail("a part reader gave more than it was asked for");
        out.append(chunk, n);
        if (out.size() > TZipPackage::MaxInflated) Fail("a part read past the package's budget");
    }
}

// The parts' names and bytes, or the refusal's text.
std::vector<std::pair<std::string, std::string>> Contents(const TZipPackage& Package)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const TPackagePart& part : Package.Parts()) out.emplace_back(part.Name, part.Bytes);
    return out;
}

void CheckNames(const TZipPackage& Package)
{
    const auto& parts = Package.Parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].Name.empty() && parts[i].Name.back() == '/') Fail("a folder entry became a part");
        if (Package.Find(parts[i].Name) != &parts[i]) Fail("a part's name finds another part");
    }
}

// Every part a piece at a time, from a package that has inflated nothing yet; an empty list when
// the package refuses one of them.
std::vector<std::string> Streamed(const std::string& Archive, const std::vector<std::pair<std::string, std::string>>& Parts,
                                  bool& Refused)
{
    std::vector<std::string> out;
    try {
        const TZipPackage fresh = TZipPackage::Read(Archive);
        for (const auto& part : Parts) {
            if (!fresh.Has(part.first)) Fail("a part is missing from a second reading");
            std::unique_ptr<TPartReader> reader = fresh.OpenPart(part.first);
            if (!reader) Fail("a part that is there opens no reader");
            out.push_back(ReadWhole(*reader));
        }
    } catch (const EPackageError&) {
        Refused = true;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(gw::fuzz::Bytes(data, size));
    std::vector<std::pair<std::string, std::string>> parts;
    std::optional<TZipPackage> package;
    try {
        package.emplace(TZipPackage::Read(bytes));
        parts = Contents(*package);
        CheckNames(*package);
    } catch (const EPackageError&) {
        return 0;
    }
    bool refused = false;
    const std::vector<std::string> streamed = Streamed(bytes, parts, refused);
    if (refused) Fail("a part read whole was refused when read a piece at a time");
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (streamed[i] != parts[i].second) Fail("a part read a piece at a time differs from the part read whole");
    const TZipPackage again = TZipPackage::Read(package->Write());
    if (Contents(again) != parts) Fail("a package written and read again holds other parts");
    return 0;
}
