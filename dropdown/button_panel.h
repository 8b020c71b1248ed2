// TCustomButtonPanel: a key pad of TButtonItem keys with hot and pressed marks; with
// plCalculator it lays out the 28 keys of a pocket calculator.
#pragma once

#include "dropdown/button_appearance.h"
#include "dropdown/button_items.h"
#include "dropdown/drop_down_types.h"
#include "platform/graphics/image_list.h"
#include "platform/ui/win_control.h"

#include <functional>

namespace gw {

class TExtCustomDropDown;

enum TButtonPanelType : uint8_t { plCalculator, plCustom };
using TCalculatorButtonClickEvent = std::function<void(TObject* Sender, Integer Index)>;

// The four faces a key is drawn with.
enum class TKeyFace : uint8_t { Normal, Hot, Pressed, Disabled };

// Draws a key's face into R. There are no visual styles: the classic push button, raised, hot as
// a flat speed button raises under the pointer, pressed sunken, disabled greyed.
void DrawKeyFace(TCanvas& Canvas, const TRect& R, TKeyFace Face);

// One key of the calculator layout.
struct TCalculatorKey {
    const char16_t* Caption;
    const char16_t* Name;
    Integer Tag;
    bool Special;
};
// The calculator's 28 keys in collection order.
std::span<const TCalculatorKey> CalculatorKeys();

class TCustomButtonPanel : public TCustomControl {
public:
    explicit TCustomButtonPanel(TComponent* AOwner);
    ~TCustomButtonPanel() override;
    String ClassName() const override { return u"TCustomButtonPanel"; }

    // The setters copy into the owned objects.
    TButtonItems* Buttons() const { return m_buttons.get(); }
    void SetButtons(TButtonItems* Value) { m_buttons->Assign(Value); }
    TButtonAppearance* ButtonAppearance() const { return m_appearance.get(); }
    void SetButtonAppearance(TButtonAppearance* Value) { m_appearance->Assign(Value); }
    TItemLayout ButtonLayout = ilCaptionRight;
    TButtonPanelType ButtonPanelType() const { return m_panelType; }
    void SetButtonPanelType(TButtonPanelType Value);
    // Not owned.
    TCustomImageList* Images() const { return m_images; }
    void SetImages(TCustomImageList* Value);
    TSelectionColorStyle ItemColorStyle = scOffice2007;
    // Stored only (not owned).
    TWinControl* Edit() const { return m_edit; }
    void SetEdit(TWinControl* Value);
    TCalculatorButtonClickEvent OnButtonClick;
    // The drop-down that hosts the panel; nullptr for a stand-alone panel.
    TExtCustomDropDown* FExtDropDown = nullptr;

    // The first key (collection order) whose rectangle holds the point, right and bottom edges
    // excluded, so a shared line belongs to the earlier key; -1 for none.
    Integer ButtonAtPos(Integer X, Integer Y) const;
    Integer ButtonHot() const { return FButtonHot; }
    Integer ButtonDown() const { return FButtonDown; }

    virtual void DrawButton(Integer Index, TCanvas* Canvas);
    virtual void GetButtonArea(TRect& R) const;
    // The key size that fits the largest picture and caption for the layout.
    virtual void GetButtonSize(Integer& W, Integer& H);
    virtual void ClearButtons();
    virtual void ResetButtons();
    // With plCalculator and no keys yet: the calculator's 28 keys.
    virtual void CreateButtons();
    // With plCalculator and keys: the calculator layout (all 28 keys must be there).
    virtual void ArrangeButtons();
    virtual void InvalidateButton(Integer Index);
    virtual void ButtonClick(Integer Index);

    Integer FOffSetX = 8;
    Integer FOffSetY = 8;
    Integer FButtonOffSetX = 4;
    Integer FButtonOffSetY = 4;
    Integer FCaptionGap = 0;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Paint() override;
    void Dispatch(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

    Integer FButtonHot = -1;
    Integer FButtonDown = -1;

private:
    void SetButtonHot(Integer Index);
    void SetButtonDown(Integer Index);
    // The mark moved from Old: Old's surroundings are repainted, the new key drawn at once.
    void MarkMoved(Integer Old, Integer New);
    bool KeyEnabled(Integer Index) const;
    void MouseLeft(TMessage& M);
    void Sized(TMessage& M);
    TKeyFace FaceOf(Integer Index) const;
    // The key's picture: its own, else the image list's, else nullptr (drawn by DrawKeyContent).
    bool HasPicture(const TButtonItem& Item) const;
    TSize PictureSize(const TButtonItem& Item) const;
    void DrawPicture(TCanvas& Canvas, const TButtonItem& Item, TPoint At) const;
    void DrawKeyContent(TCanvas& Canvas, const TButtonItem& Item, const TRect& Inner) const;

    std::unique_ptr<TButtonItems> m_buttons;
    std::unique_ptr<TButtonAppearance> m_appearance = std::make_unique<TButtonAppearance>();
    TButtonPanelType m_panelType = plCalculator;
    TCustomImageList* m_images = nullptr;
    TWinControl* m_edit = nullptr;
};

}  // namespace gw
