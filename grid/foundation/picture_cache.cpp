// The grid's cache of pictures loaded from mark-up sources.
#include "grid/foundation/picture_cache.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/exceptions.h"

#include <algorithm>

namespace gw {

// Loads pictures on demand, keeps them, and hands out plain pointers that stay owned by the list.
// LoadPicture looks by ID, then by known source spelling, then by resolved file, and only then
// loads, within the bytes still left. The file entries point at pictures in the list, so whatever
// removes a picture must drop its entries too.
THTMLPictureCache::~THTMLPictureCache() { ClearPictures(); }

THTMLPicture* THTMLPictureCache::AddPicture()
{
    m_pictures.push_back(std::make_unique<THTMLPicture>());
    return m_pictures.back().get();
}

THTMLPicture* THTMLPictureCache::LoadPicture(StringView Source)
{
    if (THTMLPicture* cached = FindPicture(Source)) return cached;
    for (const TFileEntry& entry : m_files)
        if (std::find(entry.Sources.begin(), entry.Sources.end(), Source) != entry.Sources.end()) return entry.Picture;
    const String file = THTMLPicture::FileOfURL(Source);
    if (!file.empty()) {
        const auto same = std::find_if(m_files.begin(), m_files.end(), [&](const TFileEntry& e) { return e.File == file; });
        if (same != m_files.end()) {
            // Remembering this spelling lets the next request for it match in the loop above,
            // without resolving the file again.
            same->Sources.emplace_back(Source);
            return same->Picture;
        }
    }
    // Counts every picture in the list, also those added by other means, so the sum can pass the
    // bound; the remainder is then held at 0.
    const Int64 left = std::max<Int64>(0, MaxDecodedBytes - DecodedBytes());
    THTMLPicture* picture = AddPicture();
    picture->Asynch = false;
    picture->DecodedByteLimit = left;
    try {
        picture->LoadFromURL(Source);
    } catch (const Exception&) {
        // A resource that cannot be decoded shows as a missing picture.
    }
    // Recorded after a failed load as well, so another spelling of that file gets the same empty
    // picture instead of a new attempt.
    if (!file.empty()) m_files.push_back({file, picture, {String(Source)}});
    return picture;
}

Int64 THTMLPictureCache::DecodedBytes() const
{
    Int64 total = 0;
    // A slot can be null, because SetPicture stores whatever pointer it is given.
    for (const auto& picture : m_pictures)
        if (picture) total += picture->DecodedBytes();
    return total;
}

void THTMLPictureCache::ForgetFiles(const THTMLPicture* Picture)
{
    std::erase_if(m_files, [Picture](const TFileEntry& e) { return e.Picture == Picture; });
}

THTMLPicture* THTMLPictureCache::FindPicture(StringView ID) const
{
    for (const auto& picture : m_pictures)
        if (picture && picture->ID == ID) return picture.get();
    return nullptr;
}

void THTMLPictureCache::CheckIndex(Integer Index) const
{
    if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (" + IntToStr(Index) + u")");
}

THTMLPicture* THTMLPictureCache::GetPicture(Integer Index) const
{
    CheckIndex(Index);
    return m_pictures[static_cast<size_t>(Index)].get();
}

void THTMLPictureCache::SetPicture(Integer Index, std::unique_ptr<THTMLPicture> Picture)
{
    CheckIndex(Index);
    // Must come before the assignment frees the old picture; otherwise its entry would keep a
    // dangling pointer that LoadPicture could return.
    ForgetFiles(m_pictures[static_cast<size_t>(Index)].get());
    m_pictures[static_cast<size_t>(Index)] = std::move(Picture);
}

void THTMLPictureCache::ClearPictures()
{
    m_files.clear();
    m_pictures.clear();
}

bool THTMLPictureCache::Animate()
{
    bool changed = false;
    for (const auto& picture : m_pictures)
        if (picture && picture->Step()) changed = true;
    return changed;
}

}  // namespace gw
