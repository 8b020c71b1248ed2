// TExtHeader and TExtFooter: the bars above and below a drop-down's pop-up control, with a
// gradient background, border, image, mark-up caption, a row of buttons and, on the footer, a
// size grip that starts sizing the pop-up.
#pragma once

#include "dropdown/dbg_list.h"
#include "dropdown/drop_down_types.h"
#include "dropdown/ext_button.h"
#include "grid/foundation/header_footer_appearance.h"
#include "platform/ui/win_control.h"

#include <memory>

namespace gw {

class TExtCustomDropDown;

// What the two bars share: the link to the drop-down, the buttons built from its settings, the
// button area, and the painting (the header's border runs along its bottom, the footer's along
// its top).
class TExtBar : public TCustomControl {
public:
    ~TExtBar() override;
    String ClassName() const override { return u"TExtBar"; }

    // Links the bar to D: its images and a copy of its header or footer settings; without D the
    // images are dropped.
    void AssignDropDown(TExtCustomDropDown* D);
    // Builds the buttons when linked.
    void InitButtons();
    TExtCustomDropDown* ExtDropDown() const { return FExtDropDown; }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    // The linked drop-down's header or footer buttons; nullptr without a drop-down.
    TAppearanceButtons* Buttons() const;
    // The buttons made from them, in collection order.
    TDbgList* ButtonList() const { return FButtonList.get(); }
    TExtButton* Button(Integer Index) const { return static_cast<TExtButton*>(FButtonList->GetItemsEx(Index)); }

    // The bar's settings (a copy owned by the bar).
    virtual TBandAppearance* BandAppearance() const = 0;

    // Where the buttons go, and the caption's rectangle beside them (-1s without buttons).
    virtual TRect GetButtonArea() const;
    Integer GetButtonAreaHeight() const { return GetButtonArea().Height(); }
    TRect GetCaptionRect() const;

    // The whole bar drawn onto Canvas (client coordinates).
    void DrawBar(TCanvas& Canvas);

    virtual void CreateButtons();
    virtual void ClearButtons();
    virtual void ArrangeButtons();
    // Gives the existing buttons the current appearance, images and item settings, sized
    // automatically, and arranges them.
    virtual void UpdateButtons();

    TDrawBackGroundEvent OnDrawBackGround;
    TGetTextEvent OnGetText;

protected:
    TExtBar(TComponent* AOwner, bool Header);
    void PaintWindow(TCanvas& Canvas) override;
    void Resize() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // The drop-down's settings this bar copies.
    virtual TBandAppearance* DropDownBand(const TExtCustomDropDown& D) const = 0;
    // A new button takes what the bar adds to the item's settings (the footer: its modal result).
    virtual void LinkButton(TExtButton& Button, Integer Index) const;
    // The bar's own drawing after the caption (the footer's grip).
    virtual void DrawExtras(TCanvas& Canvas, const TRect& R) const;
    // Visibility and height follow the settings.
    void AppearanceChanged();

private:
    void DrawBorder(TCanvas& Canvas, const TRect& R) const;
    void DrawCaption(TCanvas& Canvas, TRect Content);
    void BarButtonClick(TObject* Sender);

    const bool m_header;
    TExtCustomDropDown* FExtDropDown = nullptr;
    TCustomImageList* FImages = nullptr;
    std::unique_ptr<TDbgList> FButtonList = std::make_unique<TDbgList>();
};

class TExtHeader : public TExtBar {
public:
    explicit TExtHeader(TComponent* AOwner);
    ~TExtHeader() override;
    String ClassName() const override { return u"TExtHeader"; }

    // The setter copies.
    THeaderAppearance* Appearance() const { return FAppearance.get(); }
    void SetAppearance(THeaderAppearance* Value) { FAppearance->Assign(Value); }
    TBandAppearance* BandAppearance() const override { return FAppearance.get(); }

protected:
    TBandAppearance* DropDownBand(const TExtCustomDropDown& D) const override;

private:
    std::unique_ptr<THeaderAppearance> FAppearance;
};

// Draws the size grip whose rectangle has its left edge at L and its bottom at B: six 2 x 2 dots
// in white, then the same one pixel up and left in Colour.
void DrawSizeGrip(TCanvas& Canvas, Integer L, Integer B, TColor Colour);

class TExtFooter : public TExtBar {
public:
    explicit TExtFooter(TComponent* AOwner);
    ~TExtFooter() override;
    String ClassName() const override { return u"TExtFooter"; }

    TFooterAppearance* Appearance() const { return FAppearance.get(); }
    void SetAppearance(TFooterAppearance* Value) { FAppearance->Assign(Value); }
    TBandAppearance* BandAppearance() const override { return FAppearance.get(); }

    // The grip shows while the settings ask for it and the drop-down's pop-up may be sized.
    bool HasSizeGrip() const;
    TRect GetButtonArea() const override;

protected:
    TBandAppearance* DropDownBand(const TExtCustomDropDown& D) const override;
    void LinkButton(TExtButton& Button, Integer Index) const override;
    void DrawExtras(TCanvas& Canvas, const TRect& R) const override;
    void Dispatch(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
    // The corner where a press starts sizing the pop-up.
    bool InGrip(Integer X, Integer Y) const { return HasSizeGrip() && X > Width() - 12 && Y > Height() - 15; }
    void RestoreCursor();

    std::unique_ptr<TFooterAppearance> FAppearance;
    TCursor FOldCursor = crDefault;
};

}  // namespace gw
