// The office package over libzip, in memory both ways.
#include "platform/office/zip_package.h"

#include "platform/runtime/scope.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/unicode.h"

#include <zip.h>

#include <algorithm>

namespace gw {

namespace {

[[noreturn]] void Fail(const std::string& What) { throw EPackageError(Utf8ToString(What)); }

bool SameName(std::string_view A, std::string_view B)
{
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

std::string ReadEntry(zip_t* Archive, zip_uint64_t Index, std::size_t& Budget)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(Archive, Index, 0, &st) != 0) Fail("The package holds an entry that cannot be read");
    zip_file_t* file = zip_fopen_index(Archive, Index, 0);
    if (!file) Fail(std::string("The package entry cannot be opened: ") + zip_strerror(Archive));
    TScopeExit close([file] { zip_fclose(file); });
    std::string bytes;
    // The declared size is only a hint: the read stops at the budget whatever it says.
    if ((st.valid & ZIP_STAT_SIZE) && st.size <= Budget) bytes.reserve(std::size_t(st.size));
    char chunk[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
        if (n < 0) Fail(std::string("The package entry is damaged: ") + zip_file_strerror(file));
        if (n == 0) break;
        if (std::size_t(n) > Budget) Fail("The package is too large");
        Budget -= std::size_t(n);
        bytes.append(chunk, std::size_t(n));
    }
    return bytes;
}

}  // namespace

TZipPackage TZipPackage::Read(std::string_view Archive)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(Archive.data(), Archive.size(), 0, &error);
    if (!source) Fail("The package cannot be read");
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        zip_source_free(source);
        const std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        Fail("The file is not an office package (" + why + ")");
    }
    TScopeExit discard([archive] { zip_discard(archive); });
    TZipPackage package;
    std::size_t budget = MaxInflated;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name) Fail("The package holds an entry without a name");
        std::string part = name;
        if (!part.empty() && part.back() == '/') continue;  // a folder entry
        if (package.Find(part)) Fail("The package holds the part " + part + " twice");
        package.m_parts.push_back(TPackagePart{.Name = part, .Bytes = ReadEntry(archive, zip_uint64_t(i), budget)});
    }
    return package;
}

std::string TZipPackage::Write() const
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!source) Fail("The package cannot be made");
    TScopeExit freeSource([source] { zip_source_free(source); });
    zip_source_keep(source);
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, &error);
    if (!archive) Fail("The package cannot be made");
    {
        TScopeExit discard([&archive] {
            if (archive) zip_discard(archive);
        });
        for (const TPackagePart& part : m_parts) {
            zip_source_t* data = zip_source_buffer(archive, part.Bytes.data(), part.Bytes.size(), 0);
            if (!data) Fail("The package cannot be made");
            const zip_int64_t index = zip_file_add(archive, part.Name.c_str(), data, ZIP_FL_ENC_UTF_8);
            if (index < 0) {
                zip_source_free(data);
                Fail("The package cannot take the part " + part.Name);
            }
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, part.Fresh ? 1 : 6);
        }
        if (zip_close(archive) != 0) Fail(std::string("The package cannot be made: ") + zip_strerror(archive));
        archive = nullptr;
    }
    if (zip_source_open(source) != 0) Fail("The package cannot be made");
    TScopeExit closeSource([source] { zip_source_close(source); });
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const zip_int64_t n = zip_source_read(source, chunk, sizeof chunk);
        if (n < 0) Fail("The package cannot be made");
        if (n == 0) break;
        bytes.append(chunk, std::size_t(n));
    }
    return bytes;
}

const TPackagePart* TZipPackage::Find(std::string_view Name) const
{
    for (const TPackagePart& part : m_parts)
        if (SameName(part.Name, Name)) return &part;
    return nullptr;
}

TPackagePart* TZipPackage::Find(std::string_view Name)
{
    return const_cast<TPackagePart*>(std::as_const(*this).Find(Name));
}

void TZipPackage::Put(std::string_view Name, std::string Bytes)
{
    if (TPackagePart* part = Find(Name)) {
        part->Bytes = std::move(Bytes);
        part->Fresh = true;
        return;
    }
    m_parts.push_back(TPackagePart{.Name = std::string(Name), .Bytes = std::move(Bytes), .Fresh = true});
}

void TZipPackage::Remove(std::string_view Name)
{
    std::erase_if(m_parts, [&](const TPackagePart& p) { return SameName(p.Name, Name); });
}

}  // namespace gw
