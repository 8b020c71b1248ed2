// The arrow button inside a drop-down edit's right edge: TExtDropDownSpeedButton, the button
// drawn as a drop-down arrow, a push button or a face in the host's colours, and
// TDropDownEditButton, the window that hosts it and clicks on the left button's release.
#pragma once

#include "platform/controls/speed_button.h"

namespace gw {

class TExtCustomDropDown;
class TDropDownEditButton;

enum TButtonStyle : uint8_t { bsButton, bsDropDown };

class TExtDropDownSpeedButton : public TSpeedButton {
public:
    TExtDropDownSpeedButton(TComponent* AOwner, TDropDownEditButton* Host);
    String ClassName() const override { return u"TExtDropDownSpeedButton"; }

    // Each setter stores and repaints; ButtonStyle repaints even when unchanged.
    TButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TButtonStyle Value);
    bool Etched() const { return FEtched; }
    void SetEtched(bool Value);
    // Stored and repainted; neither look depends on it.
    bool Focused() const { return FFocused; }
    void SetFocused(bool Value);
    // Makes the button never look pressed.
    void SetUp() { FUp = true; }
    bool Hot() const { return FHot; }
    // The common controls are version 6 or later: visual styles could draw the button (the
    // platform has none, so the classic looks are drawn).
    bool IsWinXP() const { return FIsWinXP; }
    // The host fires OnClick on the release instead.
    void Click() override {}

protected:
    void Paint() override;
    void Dispatch(TMessage& Message) override;

private:
    // Down or exclusive, unless SetUp made it look up for good.
    bool Pressed() const { return (m_state == bsDown || m_state == bsExclusive) && !FUp; }
    void PaintDropDownStyle(TCanvas& Canvas);
    void PaintButtonStyle(TCanvas& Canvas);
    void PaintColourFace(TCanvas& Canvas);
    void MouseEnterLeave(TMessage& M, bool Enter);

    TDropDownEditButton* m_host;
    TButtonStyle FButtonStyle = bsDropDown;
    bool FEtched = false;
    bool FFocused = false;
    bool FHot = false;
    bool FUp = false;
    bool FIsWinXP;
};

class TDropDownEditButton : public TWinControl {
public:
    explicit TDropDownEditButton(TComponent* AOwner);
    ~TDropDownEditButton() override;
    String ClassName() const override { return u"TDropDownEditButton"; }

    // Always exactly ButtonWidth() wide, whatever width is asked for.
    void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
    Integer ButtonWidth() const { return FBWidth; }
    void SetButtonWidth(Integer Value);
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);
    // The drop-down the button belongs to, whose look (border colour, font, read-only) it follows.
    TExtCustomDropDown* ExtDropDown = nullptr;
    TExtDropDownSpeedButton* Button() const { return FButton; }
    TBitmap* Glyph() const { return FButton->Glyph(); }
    void SetGlyph(TBitmap* Value) { FButton->SetGlyph(Value); }
    Integer NumGlyphs() const { return FButton->NumGlyphs(); }
    void SetNumGlyphs(Integer Value) { FButton->SetNumGlyphs(Value); }
    const String& ButtonCaption() const { return FButton->Caption(); }
    void SetButtonCaption(const String& Value) { FButton->SetCaption(Value); }

    // The colour set of the button (SetColorTones); clNone keeps the arrow's own look.
    TColor ButtonColor = clNone;
    TColor ButtonColorHot = clNone;
    TColor ButtonColorDown = clNone;
    TColor ButtonTextColor = clNone;
    TColor ButtonTextColorHot = clNone;
    TColor ButtonTextColorDown = clNone;
    TColor ButtonBorderColor = clNone;

    // The left button released on the arrow.
    TNotifyEvent OnClick;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Dispatch(TMessage& Message) override;

private:
    // The width the host must have, and the inner button's bounds for a height.
    void AdjustWinSize(Integer& W, Integer H);
    // After a resize or loading, the host goes back to its width.
    void KeepWidth();
    void Sized(TMessage& M);
    void EnabledChanged(TMessage& M);

    TExtDropDownSpeedButton* FButton = nullptr;  // owned (component owner)
    TWinControl* FFocusControl = nullptr;
    Integer FBWidth = 16;
};

}  // namespace gw
