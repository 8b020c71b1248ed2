// TExtButton: a button of a drop-down's header or footer bar: gradient faces by state from the
// drop-down's button appearance, an image and caption, push or check style, groups, and a modal
// result that closes the pop-up.
#pragma once

#include "dropdown/ext_button_appearance.h"
#include "platform/graphics/image_list.h"
#include "platform/ui/forms.h"
#include "platform/ui/timer.h"

namespace gw {

class TExtCustomDropDown;

enum TExtButtonStyle : uint8_t { tasButton, tasCheck };
enum TExtButtonState : uint8_t { absUp, absDisabled, absDown, absDropDown, absExclusive };

// The modal results a footer button closes the pop-up with beyond the platform's first seven:
// all, no to all and yes to all by their own numbers (the platform's mrAll family is 8 to 10,
// which, like retry, closes nothing).
constexpr TModalResult mrFooterAll = 12;
constexpr TModalResult mrFooterNoToAll = 13;
constexpr TModalResult mrFooterYesToAll = 14;

// Whether a footer button's modal result closes the pop-up, and whether it closes cancelled.
bool ModalResultCloses(TModalResult Result);
bool ModalResultCancels(TModalResult Result);

class TExtButton : public TCustomControl {
public:
    explicit TExtButton(TComponent* AOwner);
    ~TExtButton() override;
    String ClassName() const override { return u"TExtButton"; }

    // The colours: the drop-down's ButtonAppearance, not owned.
    TExtButtonAppearance* Appearance() const { return m_appearance; }
    void SetAppearance(TExtButtonAppearance* Value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);
    TModalResult ModalResult = mrNone;
    // Set for footer buttons: the drop-down their modal result closes.
    TExtCustomDropDown* ExtDropDown = nullptr;
    Integer GroupIndex = 0;
    bool AllowAllUp = false;
    TExtButtonStyle Style = tasButton;
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    TExtButtonState State() const { return FState; }
    bool MouseInControl() const { return FMouseInControl; }

    // The pop-up takes the modal result; a footer button with a closing result closes it (before
    // OnClick); a keyboard click fires no OnClick.
    void Click() override;
    // Size for the caption and the image: 8 pixels wider and 4 higher than they are.
    void AutoSizeButton();
    // Paints the face for the state onto Canvas (the client area).
    virtual void DrawButton(TCanvas& Canvas);
    // Tells the other buttons of the group that this one went down.
    void NotifyGroup();
    // The mouse-enter or -leave notification to itself, by whether the cursor is over it.
    void UpdateTracking();

protected:
    void PaintWindow(TCanvas& Canvas) override;
    void Dispatch(TMessage& Message) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    // The caption's accelerator clicks the button.
    void CMDialogChar(TMessage& Message) override;

private:
    bool Designing() const { return (ComponentState() & csDesigning) != 0; }
    bool Inside(Integer X, Integer Y) const { return X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight(); }
    void CorrectState();
    void MouseEnter(TMessage& M);
    void MouseLeave(TMessage& M);
    void UnHotTick();
    void ButtonPressed(TMessage& M);
    void RepaintWhenEnabled();

    TExtButtonAppearance* m_appearance = nullptr;
    TCustomImageList* FImages = nullptr;
    Integer FImageIndex = -1;
    bool FDown = false;
    bool FInitialDown = false;
    TExtButtonState FState = absUp;
    bool FMouseInControl = false;
    bool FMouseDownInControl = false;
    bool FDragging = false;
    bool FInternalClick = false;
    TTimer* FUnHotTimer = nullptr;  // owned (component owner)
};

}  // namespace gw
