// TDropDownForm: the borderless, top-most pop-up of a drop-down control. It holds the control the
// drop-down puts in it between an optional header and footer bar, paints its background and
// frame, and closes itself when it loses the activation.
#pragma once

#include "dropdown/drop_down_bars.h"
#include "platform/ui/forms.h"

namespace gw {

class TExtCustomDropDown;

class TDropDownForm : public TForm {
public:
    // The pop-up has no form resource; Shadow and CancelOnDeActivate start on.
    explicit TDropDownForm(TComponent* AOwner);
    ~TDropDownForm() override;
    String ClassName() const override { return u"TDropDownForm"; }

    TExtCustomDropDown* ExtDropDown() const { return FExtDropDown; }
    void SetExtDropDown(TExtCustomDropDown* Value);
    // Made on the first open that shows them; hidden, never freed, when no longer shown.
    TExtHeader* Header() const { return FHeader; }
    TExtFooter* Footer() const { return FFooter; }

    // The drop-down copies its DropDownShadow here before each open.
    bool Shadow = true;
    // The pop-up's own bottom-right corner sizes it.
    bool Sizeable = false;
    // Losing the activation closes the pop-up cancelled (else keeping the value).
    bool CancelOnDeActivate = true;
    // While on, activation changes neither close the pop-up nor stamp the time.
    bool BlockActivate = false;
    // Tab reaches the pop-up's key events instead of moving the focus (a pop-up that closes on it).
    bool WantTab = false;
    // With WantTab, hands a Tab to the key events, which give it to the drop-down; false when the
    // pop-up does not want it.
    bool TakeTab(TShiftState Shift);
    // The tick count when the pop-up last lost the activation while shown.
    Cardinal DeActivateTime() const { return FDeActivate; }
    // Whether it ever did: a pop-up never deactivated guards no reopening.
    bool HasDeActivated() const { return m_deactivated; }
    // The window-class drop-shadow bit the drop-down sets or clears before each open. It is
    // kept as the class style of the pop-up's window; this platform draws no shadow.
    bool ShadowStyle() const { return (m_classStyle & CS_DROPSHADOW) != 0; }
    void SetShadowStyle(bool Value);

    // Fired while the user sizes the pop-up.
    TNotifyEvent OnSizing;

    // Creates or refreshes the header and footer bars from the drop-down's settings.
    void InitializeAndUpdate();
    // Does nothing: the drop-down sizes its pop-up.
    void UpdateSize() {}
    // The background and the frame, as painted after the form's own painting.
    void DrawBackground(TCanvas& Canvas);

protected:
    void CreateParams(TCreateParams& Params) override;
    void AdjustClientRect(TRect& Rect) const override;
    void PaintWindow(TCanvas& Canvas) override;
    void Resize() override;
    void Dispatch(TMessage& Message) override;
    // With WantTab, a Tab the control in the pop-up leaves to the form goes to the key events.
    void CMDialogKey(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Every key reaches the key events, which the drop-down hands to the edit.
    LRESULT DialogCode() const override
    {
        return DLGC_WANTARROWS | DLGC_WANTALLKEYS | (WantTab ? LRESULT(DLGC_WANTTAB) : LRESULT(0));
    }

private:
    void Activated(TMessage& M);
    void HitTest(TMessage& M);
    void Sizing(TMessage& M);
    // A bar exists (refreshed) or is made when its settings show it.
    template <class TBar>
    void UpdateBar(TBar*& Bar, TBandAppearance* Settings, TAlign Align, const TDrawBackGroundEvent& Draw,
                   const TGetTextEvent& Text);

    TExtCustomDropDown* FExtDropDown = nullptr;
    TExtHeader* FHeader = nullptr;  // owned (component owner)
    TExtFooter* FFooter = nullptr;  // owned (component owner)
    Cardinal FDeActivate = 0;
    bool m_deactivated = false;
    Cardinal m_classStyle = CS_DBLCLKS;
};

// A Tab key-down in a list of a pop-up, which does not move inside the list: the pop-up takes it
// when it asks for Tab (TakeTab), else it is dropped. True for every Tab key-down.
bool TabKeyInPopUpList(const TControl& List, TMessage& M);

}  // namespace gw
