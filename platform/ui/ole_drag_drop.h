// OLE drag-and-drop between the windows of this program: the data object, its format enumerator,
// the drop source and the drop target as reference-counted interfaces answering OLE's result
// codes; the drag loop DoDragDrop and the drop targets registered per window.
#pragma once

#include "platform/graphics/geometry.h"
#include "platform/ui/messages.h"
#include "platform/ui/ole_objects.h"

#include <vector>

namespace gw {

class IEnumFORMATETC : public IUnknown {
public:
    // Up to Count descriptions from the current position into Into; Fetched (when given) the
    // number written. S_OK when Count were written, else S_FALSE.
    virtual HRESULT Next(Cardinal Count, FORMATETC* Into, Cardinal* Fetched) = 0;
    virtual HRESULT Skip(Cardinal Count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(TOlePtr<IEnumFORMATETC>& Copy) = 0;
};

// Walks a fixed list of format descriptions.
class TFormatListEnum : public TInterfaced<IEnumFORMATETC> {
public:
    explicit TFormatListEnum(std::vector<FORMATETC> List, std::size_t Index = 0)
        : m_list(std::move(List)), m_index(Index)
    {
    }
    HRESULT Next(Cardinal Count, FORMATETC* Into, Cardinal* Fetched) override;
    HRESULT Skip(Cardinal Count) override;
    HRESULT Reset() override;
    HRESULT Clone(TOlePtr<IEnumFORMATETC>& Copy) override;

private:
    std::vector<FORMATETC> m_list;
    std::size_t m_index = 0;
};

class IDataObject : public IUnknown {
public:
    virtual HRESULT GetData(const FORMATETC& Format, STGMEDIUM& Medium) = 0;
    virtual HRESULT GetDataHere(const FORMATETC& Format, STGMEDIUM& Medium) = 0;
    virtual HRESULT QueryGetData(const FORMATETC& Format) = 0;
    virtual HRESULT GetCanonicalFormatEtc(const FORMATETC& Format, FORMATETC& Canonical) = 0;
    virtual HRESULT SetData(const FORMATETC& Format, STGMEDIUM& Medium, bool Release) = 0;
    virtual HRESULT EnumFormatEtc(Cardinal Direction, TOlePtr<IEnumFORMATETC>& Formats) = 0;
    virtual HRESULT DAdvise(const FORMATETC& Format, Cardinal Flags, IUnknown* Sink, Cardinal& Connection) = 0;
    virtual HRESULT DUnadvise(Cardinal Connection) = 0;
    virtual HRESULT EnumDAdvise(TOlePtr<IUnknown>& Advises) = 0;
};

class IDropSource : public IUnknown {
public:
    // Asked on every step of the drag: S_OK goes on, DRAGDROP_S_DROP drops, DRAGDROP_S_CANCEL
    // cancels, anything else ends the drag with that answer.
    virtual HRESULT QueryContinueDrag(bool EscapePressed, Cardinal KeyState) = 0;
    // The effect the target under the pointer offers; DRAGDROP_S_USEDEFAULTCURSORS shows the
    // platform's drag cursors.
    virtual HRESULT GiveFeedback(Cardinal Effect) = 0;
};

class IDropTarget : public IUnknown {
public:
    // Point in screen coordinates; Effect comes in as the source's allowed effects and goes out
    // as what the target would do.
    virtual HRESULT DragEnter(IDataObject* Data, Cardinal KeyState, TPoint Point, Cardinal& Effect) = 0;
    virtual HRESULT DragOver(Cardinal KeyState, TPoint Point, Cardinal& Effect) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(IDataObject* Data, Cardinal KeyState, TPoint Point, Cardinal& Effect) = 0;
};

// Nothing to set up here: kept for the callers that pair them.
HRESULT OleInitialize();
void OleUninitialize();

// The drop target of a window of this program (its own children included, unless they have
// targets of their own). DRAGDROP_E_INVALIDHWND for no live window, DRAGDROP_E_ALREADYREGISTERED
// when it has one; the registration holds a reference until revoked or the window is gone.
HRESULT RegisterDragDrop(HWND Window, IDropTarget* Target);
// DRAGDROP_E_NOTREGISTERED when the window has no target.
HRESULT RevokeDragDrop(HWND Window);

// Runs a drag until the source drops or cancels, holding the mouse: each step (a mouse move, a
// button or key going down or up) asks the source whether to go on, tells the registered target
// under the pointer that the drag entered, moved over or left it, and gives the source the
// effect it offers. A drop where the target offered an effect reaches its Drop, and Effect is
// what it did (DRAGDROP_S_DROP). A release over no target or one offering no effect delivers
// nothing: DRAGDROP_S_DROP with DROPEFFECT_NONE. A cancel (Esc, or the capture taken away)
// answers DRAGDROP_S_CANCEL with DROPEFFECT_NONE. One drag at a time: E_UNEXPECTED for a second.
HRESULT DoDragDrop(IDataObject* Data, IDropSource* Source, Cardinal OkEffects, Cardinal& Effect);

// The key state of a drag step: the mouse buttons, Shift, Ctrl (MK_ flags) and Alt (MK_ALT).
Cardinal DragKeyState();

// The registered target under a screen point (of the window there or its nearest registered
// parent) and that window; none and 0 where no window of this program takes drops.
TOlePtr<IDropTarget> DropTargetAt(TPoint Point, HWND& Window);

// Follows one drag over the registered targets of this program: the drag loop's and the
// display's (a drag from another program) alike. Effects are narrowed to what the source allows.
class TDropTargetTracker {
public:
    // The target under Point hears that the drag entered, moved over or left it; the effect it
    // offers (DROPEFFECT_NONE where none takes the drop).
    Cardinal Over(IDataObject* Data, TPoint Point, Cardinal KeyState, Cardinal OkEffects);
    // The target under the pointer, if any, hears that the drag left it.
    void Leave();
    // The target hears of the drop when it offered an effect; what it did, else DROPEFFECT_NONE
    // (and it hears that the drag left it).
    Cardinal Drop(IDataObject* Data, TPoint Point, Cardinal KeyState, Cardinal OkEffects);
    Cardinal Effect() const { return m_effect; }
    HWND Window() const { return m_window; }

private:
    HWND m_window = 0;
    TOlePtr<IDropTarget> m_target;
    Cardinal m_effect = DROPEFFECT_NONE;
};

}  // namespace gw
