// An office document's package: the zip archive of named parts, read whole into memory (every
// size bounded) and written whole, parts in their order.
#pragma once

#include "platform/office/deflate_stream.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/types.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// A package that cannot be read or written: not a zip archive, a part too large, a bad entry.
class EPackageError : public Exception {
public:
    using Exception::Exception;
};

struct TPackagePart {
    std::string Name;
    std::string Bytes;
    // Set on a part written by this program: it is compressed fast, since a sheet can be large.
    bool Fresh = false;
    // A large part is inflated only when first asked for (Find, Parts, Write) or read a piece at a
    // time (OpenPart): its entry in the archive until then.
    int64_t Deferred = -1;
    // A part put deflated (PutDeflated) is stored as it is; it is inflated only when first asked
    // for (Find, Parts, OpenPart), and from then on holds its bytes only.
    std::shared_ptr<const TDeflatedBytes> Packed = nullptr;
};

namespace detail {
struct TArchive;
}

// A part read a piece at a time, never held whole.
class TPartReader {
public:
    virtual ~TPartReader() = default;
    // Fills the buffer from the part; answers how much, 0 at its end. Raises EPackageError for a
    // damaged part (its checksum is checked at its end).
    virtual std::size_t Read(char* Buffer, std::size_t Size) = 0;
    // The size the part declares (a hint: the reading stops at the package's budget whatever it says).
    virtual std::size_t DeclaredSize() const = 0;
};

// A reader of bytes held in memory (kept by the caller while it reads).
std::unique_ptr<TPartReader> BytesReader(std::string_view Bytes);

class TZipPackage {
public:
    // The parts of an archive, which the package keeps while it holds a part not yet inflated.
    // Raises EPackageError.
    static TZipPackage Read(std::string Archive);
    std::string Write() const;

    // The part of a name (zip names carry no leading "/"; letter case ignored, as the
    // packaging rules say), or null.
    const TPackagePart* Find(std::string_view Name) const;
    TPackagePart* Find(std::string_view Name);
    // Whether there is such a part (nothing inflated).
    bool Has(std::string_view Name) const { return FindPart(Name) != nullptr; }
    // A reader of the part of a name, inflating it as it goes when it is not yet; null when there
    // is no such part.
    std::unique_ptr<TPartReader> OpenPart(std::string_view Name) const;
    // Replaces a part's bytes or adds the part at the end.
    void Put(std::string_view Name, std::string Bytes);
    // The same with the bytes deflated already (an ended stream), as they will be stored.
    void PutDeflated(std::string_view Name, std::shared_ptr<const TDeflatedBytes> Deflated);
    void Remove(std::string_view Name);
    const std::vector<TPackagePart>& Parts() const;

    // What the reader accepts: the whole of what the parts hold once inflated.
    static constexpr std::size_t MaxInflated = std::size_t(768) << 20;
    // A part that declares this size or more is inflated only when asked for.
    static constexpr std::size_t DeferredSize = std::size_t(1) << 20;

private:
    TPackagePart* FindPart(std::string_view Name) const;
    void Inflate(TPackagePart& Part) const;

    mutable std::vector<TPackagePart> m_parts;
    std::shared_ptr<detail::TArchive> m_archive;
};

}  // namespace gw
