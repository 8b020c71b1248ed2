// TExtMemoDropDown: a drop-down that edits a multi-line text in a memo in its pop-up while the
// edit shows its first line.
#pragma once

#include "dropdown/ext_drop_down.h"
#include "platform/controls/memo.h"
#include "platform/runtime/string_list.h"

#include <memory>

namespace gw {

class TPopupMenu;

// The value is MemoText, kept here so that it lives while the pop-up is closed. An accepted close
// takes the memo's text; a cancelled one (Esc) drops it and leaves value and edit as they were.
class TExtMemoDropDown : public TExtCustomDropDown {
public:
    explicit TExtMemoDropDown(TComponent* AOwner);
    ~TExtMemoDropDown() override;
    String ClassName() const override { return u"TExtMemoDropDown"; }

    // The value, whole; every change of it rewrites the edit text.
    TStringList* MemoText() const { return FMemoText.get(); }
    // Copies the lines into the value and into the memo when there is one.
    void SetMemoText(TStrings* Value);
    // These reach the memo at the next opening.
    TScrollStyle MemoScrollBars = ssNone;
    TPopupMenu* MemoPopup() const { return FMemoPopup; }
    void SetMemoPopup(TPopupMenu* Value);
    bool MemoReadOnly() const { return FMemoReadOnly; }
    // Reaches the memo at once while the pop-up is open.
    void SetMemoReadOnly(bool Value);
    // The pop-up opens whenever the edit receives the focus.
    bool AutoDrop = false;
    TMemo* Memo() const { return FMemo; }

    // The text in the pop-up memo changed.
    TNotifyEvent OnMemoChange;

protected:
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void DoHideDropDown(bool Cancelled) override;
    void DropDownFormHide() override;
    void ControlKeyDown(Word& Key, TShiftState Shift) override;
    void ControlKeyUp(Word& Key, TShiftState Shift) override;
    void ControlKeyPress(Char& Key) override;
    void DoEnter() override;
    void Change() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    void MemoChange(TObject* Sender);
    // Writes the edit text for the value: with the editor on (or no text) the whole text,
    // otherwise its first line fitted to the edit - "..." after it when more lines follow, or
    // shortened with an ellipsis when it is too wide.
    void MemoTextChanged(TObject* Sender);

private:
    // The first line as the edit shows it with the editor off.
    String FittedFirstLine() const;

    std::unique_ptr<TStringList> FMemoText = std::make_unique<TStringList>();
    bool FMemoReadOnly = false;
    TPopupMenu* FMemoPopup = nullptr;
    TMemo* FMemo = nullptr;  // owned (component owner)
    // True while the control itself writes the edit text.
    bool FInternalUpdate = false;
    // True while the value is written from the edit text (its change must not rewrite the edit).
    bool m_valueFromEdit = false;
};

}  // namespace gw
