// What a grid drag carries and how a drop is read: the registered formats, the program-wide
// rich-text switch, the effect keys give, and TEnumFormats, the reader of a dropped data object.
#pragma once

#include "platform/runtime/streams.h"
#include "platform/runtime/string_list.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/ole_drag_drop.h"

#include <memory>
#include <string>

namespace gw {

// The formats registered by name, the same numbers for every grid of the program.
struct TDragFormatNumbers {
    UINT RTF = 0;  // "Rich Text Format"
    UINT Col = 0;  // "Grid Column"
    UINT GridCells = 0;  // "TExtStringGrid Cells"
    UINT URL = 0;  // "UniformResourceLocator"
};
const TDragFormatNumbers& DragFormats();

// Rich text is offered and taken by every grid of the program, or by none: the last grid whose
// OleDropRTF was set decides.
void SetOleRtfAcceptFlag(bool Accept);
bool OleRtfAccepted();

// Ctrl copies; otherwise a move when the proposed effects allow it, else a copy.
Cardinal DropEffectFromKeys(TShiftState Shift, Cardinal Proposed);
// The shift state of a drag's key state.
TShiftState KeyStateToShiftState(Cardinal KeyState);

// Reads the formats of one data object.
class TEnumFormats {
public:
    // Raises EAssertionFailed "Cannot get the format enumerator" for an object that lists no
    // readable formats.
    explicit TEnumFormats(IDataObject* Data);
    ~TEnumFormats();
    TEnumFormats(const TEnumFormats&) = delete;
    TEnumFormats& operator=(const TEnumFormats&) = delete;

    IDataObject* DataObject() const { return m_data.get(); }
    void SetDataObject(IDataObject* Data);

    bool Reset();
    // Fetches the next description; Valid says whether there was one.
    bool Next();
    // Walks from the start to the first description of that format, which stays current.
    bool HasFormat(UINT Format);
    // The current description's data in that medium, kept until the next call; 0 when the
    // description is not valid, does not offer it or the object gives nothing.
    HGLOBAL Handle(Cardinal Medium);
    HGLOBAL GlobalHandle() { return Handle(TYMED_HGLOBAL); }

    bool HasText() { return HasFormat(CF_UNICODETEXT); }
    bool HasRTF() { return HasFormat(DragFormats().RTF); }
    bool HasCol() { return HasFormat(DragFormats().Col); }
    bool HasFile() { return HasFormat(CF_HDROP); }
    bool HasURL() { return HasFormat(DragFormats().URL); }
    bool HasGridCells() { return HasFormat(DragFormats().GridCells); }

    String Text();
    String RTF();
    Integer Col();
    // The cell block, or nullptr when there is none (or its block is shorter than it says).
    std::unique_ptr<TMemoryStream> Stream();
    // The names of a file drop (after HasFile); whether there was any.
    bool GetFileList(TStringList& List);

    String GetFormatText(UINT Format);
    String GetFormatAnsiText(UINT Format);
    Integer GetFormatInteger(UINT Format);
    std::unique_ptr<TMemoryStream> GetFormatStream(UINT Format);

    bool Valid() const { return m_valid; }
    Integer Count() const { return m_count; }
    const FORMATETC& FormatEtc() const { return m_format; }
    UINT Format() const { return m_format.cfFormat; }
    Cardinal Aspect() const { return m_format.dwAspect; }
    int32_t Index() const { return m_format.lindex; }
    Cardinal Medium() const { return m_format.tymed; }
    void SetMedium(Cardinal Medium) { m_format.tymed = Medium; }
    const TStringList& Files() const { return m_files; }

private:
    // The bytes of the format's data; false when it is absent or gives nothing.
    bool FormatBytes(UINT Format, std::string& Bytes);

    TOlePtr<IDataObject> m_data;
    TOlePtr<IEnumFORMATETC> m_enumerator;
    FORMATETC m_format;
    STGMEDIUM m_medium;
    bool m_valid = false;
    Integer m_count = 0;
    TStringList m_files;
};

// The names of a file-drop block: the offset of the names at 0 (rounded down to even), whether
// they are UTF-16 at 16, then names each ending in a zero, up to an empty one. A block too
// short for its header or its offset gives none; a name running past the block's end is dropped.
void ReadFileDropNames(std::string_view Block, TStringList& Names);

}  // namespace gw
