// The pictures a grid loads on demand for mark-up sources with "://" ("RES://", "FILE://").
#pragma once

#include "grid/foundation/html_picture.h"

#include <memory>
#include <vector>

namespace gw {

// An owned list of pictures, found by the ID they were loaded from. The pictures the cache loads
// itself (LoadPicture) hold their decoded pixels within one bound together: mark-up comes with
// the data files, and a cell may name any picture on the disk.
class THTMLPictureCache {
public:
    THTMLPictureCache() = default;
    ~THTMLPictureCache();
    THTMLPictureCache(const THTMLPictureCache&) = delete;
    THTMLPictureCache& operator=(const THTMLPictureCache&) = delete;

    // A new empty picture at the end of the list.
    THTMLPicture* AddPicture();
    // The picture of a mark-up source, loaded once: the picture loaded from that source before;
    // for a file named by another spelling (letter case, "\", links, "..") the picture of that
    // file, counted once; otherwise a new one at the end, loaded now with what MaxDecodedBytes
    // leaves. A source that gives no picture, and a picture that would pass the bound, stay an
    // empty picture (drawn as a missing one), never allocated. Never raises.
    THTMLPicture* LoadPicture(StringView Source);
    // What the pictures take decoded together.
    Int64 DecodedBytes() const;
    // The bound of what the pictures LoadPicture loads take decoded together.
    Int64 MaxDecodedBytes = MaxPictureBytes;
    // The first picture whose ID equals the text exactly (with case), or nullptr.
    THTMLPicture* FindPicture(StringView ID) const;
    Integer Count() const { return static_cast<Integer>(m_pictures.size()); }
    // EListError outside the list.
    THTMLPicture* GetPicture(Integer Index) const;
    // Replaces (and frees) the picture at Index.
    void SetPicture(Integer Index, std::unique_ptr<THTMLPicture> Picture);
    void ClearPictures();
    // One animation tick for every picture; true when any frame changed.
    bool Animate();

private:
    void CheckIndex(Integer Index) const;
    void ForgetFiles(const THTMLPicture* Picture);

    // A file a picture was loaded from, and every source spelling it that found that picture.
    struct TFileEntry {
        String File;
        THTMLPicture* Picture = nullptr;
        std::vector<String> Sources;
    };

    std::vector<std::unique_ptr<THTMLPicture>> m_pictures;
    std::vector<TFileEntry> m_files;
};

}  // namespace gw
