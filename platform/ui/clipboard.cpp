// The clipboard: Unicode text travels as UTF-8 to the back end, ANSI text as Windows-1252 bytes.
#include "platform/ui/clipboard.h"

#include "platform/runtime/text_encoding.h"
#include "platform/runtime/unicode.h"
#include "platform/ui/backend.h"
#include "platform/ui/window_system.h"

namespace gw {

UINT RegisterClipboardFormat(StringView Name) { return RegisterWindowMessage(Name); }

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}

void TClipboard::Open()
{
    if (m_openCount++ == 0) m_emptied = false;
}

void TClipboard::Close()
{
    if (m_openCount > 0) --m_openCount;
}

void TClipboard::Clear() { Backend().ClipboardClear(); }

bool TClipboard::HasFormat(UINT Format) const
{
    if (Format == CF_TEXT || Format == CF_UNICODETEXT)
        return Backend().ClipboardHas(CF_UNICODETEXT) || Backend().ClipboardHas(CF_TEXT);
    return Backend().ClipboardHas(Format);
}

void TClipboard::Adding()
{
    // The first format set in an Open/Close bracket (or any set outside one) starts afresh.
    if (m_openCount == 0 || !m_emptied) {
        Backend().ClipboardClear();
        m_emptied = true;
    }
}

String TClipboard::AsText() const
{
    std::string data;
    if (Backend().ClipboardGet(CF_UNICODETEXT, data)) return Utf8ToString(data);
    if (Backend().ClipboardGet(CF_TEXT, data)) return AnsiToString(data);
    return {};
}

void TClipboard::SetAsText(const String& Value) { SetAsUtf8Text(StringToUtf8(Value)); }

void TClipboard::SetAsUtf8Text(std::string Value)
{
    // The ANSI form is made when it is read: most readers take the Unicode text.
    SetBuffer(CF_UNICODETEXT, std::move(Value));
}

bool TClipboard::GetBuffer(UINT Format, std::string& Data) const
{
    if (Backend().ClipboardGet(Format, Data)) return true;
    if (Format != CF_TEXT || !Backend().ClipboardGet(CF_UNICODETEXT, Data)) return false;
    Data = StringToAnsi(Utf8ToString(Data));
    return true;
}

void TClipboard::SetBuffer(UINT Format, std::string Data)
{
    Open();
    Adding();
    Backend().ClipboardSet(Format, std::move(Data));
    Close();
}

}  // namespace gw
