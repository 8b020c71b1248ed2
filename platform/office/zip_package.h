// An office document's package: the zip archive of named parts, read whole into memory (every
// size bounded) and written whole, parts in their order.
#pragma once

#include "platform/runtime/exceptions.h"
#include "platform/runtime/types.h"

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
};

class TZipPackage {
public:
    // The parts of an archive. Raises EPackageError.
    static TZipPackage Read(std::string_view Archive);
    std::string Write() const;

    // The part of a name (zip names carry no leading "/"; letter case ignored, as the
    // packaging rules say), or null.
    const TPackagePart* Find(std::string_view Name) const;
    TPackagePart* Find(std::string_view Name);
    // Replaces a part's bytes or adds the part at the end.
    void Put(std::string_view Name, std::string Bytes);
    void Remove(std::string_view Name);
    const std::vector<TPackagePart>& Parts() const { return m_parts; }

    // What the reader accepts: the whole of what the parts hold once inflated.
    static constexpr std::size_t MaxInflated = std::size_t(768) << 20;

private:
    std::vector<TPackagePart> m_parts;
};

}  // namespace gw
