// TExtDetailDropDown: a drop-down edit whose pop-up lists items of a picture, a caption and a
// mark-up note, one per row, and whose text is completed from the captions while typing.
#pragma once

#include "dropdown/ext_selector_drop_down.h"

namespace gw {

class TDetailItem : public TPicturedItem {
public:
    using TPicturedItem::TPicturedItem;
    String ClassName() const override { return u"TDetailItem"; }
    // From another detail item: caption and image index through their setters, the picture, the
    // enabled flag, the notes, the tag and the object.
    void Assign(TPersistent* Source) override;
    // Second line, mark-up allowed.
    String Notes;
    Integer Tag = 0;
    TObject* ItemObject = nullptr;  // not owned
};

class TDetailItems : public TItemsOf<TDetailItem> {
public:
    using TItemsOf<TDetailItem>::TItemsOf;
    String ClassName() const override { return u"TDetailItems"; }
    // The first item whose caption is exactly Value (case-sensitive), -1.
    Integer IndexOf(const String& Value) const;
};

class TExtDetailDropDown : public TExtSelectorDropDown {
public:
    explicit TExtDetailDropDown(TComponent* AOwner);
    ~TExtDetailDropDown() override;
    String ClassName() const override { return u"TExtDetailDropDown"; }
    void Dispatch(TMessage& Message) override;

    TDetailItems* Items() const { return FItems.get(); }
    void SetItems(TDetailItems* Value) { FItems->Assign(Value); }
    Integer ItemCount() const override { return FItems->Count(); }
    // An item (not the current one): its caption becomes the text, all selected, and OnSelect
    // fires; -1 empties the text without event; anything else changes nothing.
    void SetItemIndex(Integer Value) override;

    Integer ItemHeight = 22;
    // Passed to the selector; the rows are sized and drawn here whatever it says.
    TItemLayout Layout = ilCaptionRight;
    TFont* CaptionFont() const { return FCaptionFont.get(); }
    void SetCaptionFont(TFont* Value) { FCaptionFont->Assign(Value); }
    TFont* NotesFont() const { return FNotesFont.get(); }
    void SetNotesFont(TFont* Value) { FNotesFont->Assign(Value); }
    // Completion compares with case when on.
    bool MatchCase = false;
    // Stored only.
    bool MatchStart = false;
    TOnDrawSelectedItem OnDrawSelectedImage;

    // The selector's row size and row drawing (its OnItemSize and OnDrawItem).
    void GetDetailItemSize(TSize& Size) const;
    void DrawDetailItem(TCanvas& Canvas, TRect R, Integer Index);

protected:
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void UpdateDropDownSize() override;
    void DoHideDropDown(bool Cancelled) override;
    void DropDownFormSizing() override;
    // The wheel steps the choice, in the open pop-up as an internal step.
    void SelectorWheel(bool Down) override;
    void ConfigureListSelector() override;
    void ListItemSelect() override;
    void Change() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyUp(Word& Key, TShiftState Shift) override;

private:
    // Completes the text from the first caption beginning with what was typed.
    void Complete();
    void KeyDownMessage(TMessage& M);
    // The text with all of it selected.
    void ShowCaption(const String& Caption);
    // The item a caption names: the chosen one where it has that caption (captions may repeat),
    // else the first with it; -1 where none has it.
    Integer ItemOfCaption(const String& Caption) const;

    std::unique_ptr<TDetailItems> FItems;
    std::unique_ptr<TFont> FCaptionFont;
    std::unique_ptr<TFont> FNotesFont;
    // The text when the pop-up opened: a cancelled close gives it back.
    String m_openText;
    bool FWorkMode = true;
    bool FItemChange = false;
    Integer FItemIdx = -1;
    Integer FItemSel = 0;
    bool m_completing = false;
};

}  // namespace gw
