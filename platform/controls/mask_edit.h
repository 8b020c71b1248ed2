// TCustomMaskEdit and TMaskEdit: the edit box that takes its input through an edit mask.
#pragma once

#include "platform/controls/edit.h"
#include "platform/controls/edit_mask.h"

namespace gw {

// Without a mask this is the plain edit. With one, the buffer (EditText) always holds one
// character per mask position, literals in place and BlankChar in empty positions; typing
// overwrites, skips literals and refuses characters a position does not take; Text strips the
// literals unless the mask saves them. What the user enters counts as entered even where it looks
// like a blank, and only it takes the CharCase. Leaving the control after a change with a required
// position empty raises EDBEditError and keeps the focus; Escape abandons the changes.
// MaxLength limits the plain edit only: a mask holds as many characters as it has positions,
// and the limit set with or before it applies again once the mask is cleared.
class TCustomMaskEdit : public TCustomEdit {
public:
    explicit TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
    String ClassName() const override { return u"TCustomMaskEdit"; }

    void DefaultHandler(TMessage& Message) override;

    const String& EditMask() const { return m_maskText; }
    void SetEditMask(const String& Value);
    bool IsMasked() const { return m_mask.IsMasked(); }
    const TEditMask& Mask() const { return m_mask; }
    // The text as shown, blanks and literals included.
    const String& EditText() const { return m_engine.Buffer.Text(); }
    void SetEditText(const String& Value);
    // True when a mask is set and no input position holds an entered character (a blank
    // character the user typed counts as entered, as EditText alone cannot tell).
    bool NothingEntered() const { return IsMasked() && m_mask.IsEmpty(EditText(), Entries()); }
    // Raises EDBEditError (and puts the caret on the first missing position) when a required
    // position is empty.
    virtual void ValidateEdit();
    // Restores the text the control had when it got the focus.
    void Reset();

protected:
    String EditTextFor(const String& Value) const override;
    String TextForEditText(const String& EditText) const override;
    void ApplyStyle(Cardinal Style) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void DoEnter() override;
    void Dispatch(TMessage& Message) override;

private:
    // The edit text and its entries worked on apart from the buffer, and the span of positions
    // written, so that one input is one change and one undo step.
    struct TDraft {
        String Edit;
        TMaskEntries Entries;
        Integer First = 0;
        Integer Last = 0;
        void Write(Integer Index, Char C, bool Entered);
    };

    void CMExit(TMessage& M);
    // Keys and characters through the mask.
    void NativeChar(TMessage& M);
    void NativeKeyDown(TMessage& M);
    void MaskedChar(Char C);
    // C entered at Pos, emptying [Pos, SelEnd) first when a position takes it: where the caret
    // goes (past the position, or past the literal C names), -1 when C is refused. Pasted, a
    // blank or a space no position takes leaves the position empty.
    Integer Enter(TDraft& D, Integer Pos, Integer SelEnd, Char C, bool Pasted) const;
    // Where the caret goes for a literal C that is not at Pos, -1 when none is near.
    Integer LiteralStep(Integer Pos, Char C) const;
    // The character a position keeps of C as entered (CharCase, then its own case), 0 if none.
    Char EntryFor(Integer Index, Char C) const;
    void MaskedBackspace();
    void MaskedUndo(TMessage& M);
    // The clipboard and replacements through the mask.
    void MaskedCut();
    void MaskedClear();
    void MaskedPasteClipboard();
    void MaskedPaste(const String& S);
    // The program's replacement (EM_REPLACESEL): read-only stops the user only.
    void MaskedReplaceSel(const String& S);
    void MaskedSetText(TMessage& M);
    // Empties the input positions in [Start, End) with the caret at Caret (refused when read-only).
    void ClearRange(Integer Start, Integer End, Integer Caret);
    // The same for the program, whatever read-only says.
    void EmptyRange(Integer Start, Integer End, Integer Caret);
    // Writes what D changed as one undo step, the caret at Caret; the change goes out when the
    // text or its entries differ.
    void Commit(const TDraft& D, Integer Caret);

    // Which positions hold what was entered: those kept with the buffer's text, or, after a
    // change made past them, read from the text.
    TMaskEntries Entries() const;
    TMaskEntries EntriesOf(StringView Edit, const TMaskEntries& Known) const;
    const TMaskEntries& KeptEntries() const;
    TDraft Draft() const { return {EditText(), Entries(), 0, 0}; }
    void Empty(TDraft& D, Integer Start, Integer End) const;
    // The edit text for a Text value, its entered positions case converted.
    String MaskedEditText(StringView Value, TMaskEntries& Entries) const;
    void ConvertEntries(String& Edit, const TMaskEntries& Entries) const;
    // Shows Edit as text set from the program.
    void ShowEditText(const String& Edit, const TMaskEntries& Entries);
    void KeepEntries(TMaskEntries Entries);

    String m_maskText;
    TEditMask m_mask;
    String m_oldEditText;
    TMaskEntries m_oldEntries;
    // The entries of the buffer's text at m_entriesRevision, and of its undo step.
    TMaskEntries m_entries;
    uint64_t m_entriesRevision = 0;
    TMaskEntries m_undoEntries;
    uint64_t m_undoEntriesStep = 0;
    // The CharCase the entered characters were last converted to.
    TEditCharCase m_appliedCase = ecNormal;
};

class TMaskEdit : public TCustomMaskEdit {
public:
    explicit TMaskEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {}
    String ClassName() const override { return u"TMaskEdit"; }
};

}  // namespace gw
