// What OLE's data exchange is made of: result codes, format descriptions, storage media, the
// reference-counted interface base and a pointer that holds one reference.
#pragma once

#include "platform/ui/global_memory.h"

#include <cstdint>
#include <utility>

namespace gw {

using HRESULT = int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u);
constexpr HRESULT E_UNEXPECTED = HRESULT(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);
constexpr HRESULT DV_E_FORMATETC = HRESULT(0x80040064u);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = HRESULT(0x80040003u);
constexpr HRESULT DRAGDROP_S_DROP = 0x00040100;
constexpr HRESULT DRAGDROP_S_CANCEL = 0x00040101;
constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = 0x00040102;
constexpr HRESULT DRAGDROP_E_NOTREGISTERED = HRESULT(0x80040100u);
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = HRESULT(0x80040101u);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = HRESULT(0x80040102u);

inline bool Succeeded(HRESULT Result) { return Result >= 0; }

enum : Cardinal {
    DROPEFFECT_NONE = 0,
    DROPEFFECT_COPY = 1,
    DROPEFFECT_MOVE = 2,
    DROPEFFECT_LINK = 4,
    DROPEFFECT_SCROLL = 0x80000000u,
};

// The Alt key in a drag's key state (the mouse key flags have no bit for it).
constexpr Cardinal MK_ALT = 0x0020;

enum : Cardinal { DVASPECT_CONTENT = 1 };
enum : Cardinal { TYMED_NULL = 0, TYMED_HGLOBAL = 1 };
enum : Cardinal { DATADIR_GET = 1, DATADIR_SET = 2 };

// The file-drop format: DROPFILES and the names after it.
constexpr Cardinal CF_HDROP = 15;

class IUnknown;

// One format a data object offers or a reader asks for.
struct FORMATETC {
    Cardinal cfFormat = 0;
    void* ptd = nullptr;  // target device: none in this program
    Cardinal dwAspect = DVASPECT_CONTENT;
    int32_t lindex = -1;
    Cardinal tymed = TYMED_HGLOBAL;
};

// The data a data object answers with; the receiver releases it with ReleaseStgMedium.
struct STGMEDIUM {
    Cardinal tymed = TYMED_NULL;
    HGLOBAL hGlobal = 0;
    IUnknown* pUnkForRelease = nullptr;
};

// Frees the medium's memory (or releases the object that owns it) and empties the record.
void ReleaseStgMedium(STGMEDIUM& Medium);

// The reference count every OLE object carries: the object goes with its last reference.
class IUnknown {
public:
    virtual Cardinal AddRef() = 0;
    virtual Cardinal Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

// An implementation of interface I that counts its references; made with new, it starts at 0
// and is deleted when the count returns to 0.
template <class I>
class TInterfaced : public I {
public:
    Cardinal AddRef() override { return ++m_refs; }
    Cardinal Release() override
    {
        const Cardinal left = --m_refs;
        if (left == 0) delete this;
        return left;
    }

private:
    Cardinal m_refs = 0;
};

// Holds one reference to an OLE object.
template <class T>
class TOlePtr {
public:
    TOlePtr() = default;
    TOlePtr(T* Object) : m_object(Object)
    {
        if (m_object) m_object->AddRef();
    }
    TOlePtr(const TOlePtr& Other) : TOlePtr(Other.m_object) {}
    TOlePtr(TOlePtr&& Other) noexcept : m_object(std::exchange(Other.m_object, nullptr)) {}
    TOlePtr& operator=(TOlePtr Other) noexcept
    {
        std::swap(m_object, Other.m_object);
        return *this;
    }
    ~TOlePtr()
    {
        if (m_object) m_object->Release();
    }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

}  // namespace gw
