// The vocabulary of the drop-down controls: where a pop-up opens, the edit types, the selection
// colour styles and the events the drop-downs and their bars raise.
#pragma once

#include "grid/foundation/header_footer_appearance.h"
#include "platform/graphics/geometry.h"
#include "platform/ui/messages.h"

#include <functional>

namespace gw {

// Where an item's caption stands beside its picture, colour box or key face.
enum TItemLayout : uint8_t { ilCaptionLeft, ilCaptionRight, ilCaptionTop, ilCaptionBottom };

class TCanvas;

// Where the pop-up opens: below the edit unless the screen is too short (dpAuto), always below,
// always above.
enum TDropPosition : uint8_t { dpAuto, dpDown, dpUp };

// What an edit takes and how it formats it (free text, etString, by default).
enum TDropDownEditType : uint8_t {
    etString,
    etNumeric,
    etFloat,
    etUppercase,
    etMixedCase,
    etLowerCase,
    etPassword,
    etMoney,
    etRange,
    etHex,
    etAlphaNumeric,
    etValidChars,
};

// The look of a selection in list-like pop-ups.
enum TSelectionColorStyle : uint8_t { scCustom, scOffice2007, scWindowsVista, scWindows7 };

// OnDropDown: AcceptDrop false cancels the open.
using TDropDownEvent = std::function<void(TObject* Sender, bool& AcceptDrop)>;
// OnDropUp: whether the close took the edit's text back.
using TDropUpEvent = std::function<void(TObject* Sender, bool Cancelled)>;
// A header or footer button was clicked.
using TDropDownButtonClickEvent = std::function<void(TObject* Sender, Integer ButtonIndex)>;
// Paints a bar's background instead of the bar itself.
using TDrawBackGroundEvent = std::function<void(TObject* Sender, TCanvas* ACanvas, TRect ARect)>;
// The caption a bar shows; the handler may change it.
using TGetTextEvent = std::function<void(TObject* Sender, String& Text)>;
// A clipboard operation on the value; Allow false stops it.
using TClipboardEvent = std::function<void(TObject* Sender, const String& Value, bool& Allow)>;

}  // namespace gw
