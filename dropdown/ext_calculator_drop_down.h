// TExtCalculatorDropdown: a number edit whose pop-up is a pocket-calculator key pad; the edit is
// the calculator's display.
#pragma once

#include "dropdown/button_panel.h"
#include "dropdown/ext_drop_down.h"

namespace gw {

// The pending operator of the calculator.
enum TCalcOperator : Integer { coNone = -1, coAdd = 0, coMultiply = 1, coSubtract = 2, coDivide = 3 };

class TExtCalculatorDropdown : public TExtCustomDropDown {
public:
    explicit TExtCalculatorDropdown(TComponent* AOwner);
    ~TExtCalculatorDropdown() override;
    String ClassName() const override { return u"TExtCalculatorDropdown"; }

    void Dispatch(TMessage& Message) override;

    // The display as a number: an empty display becomes "0" first; unreadable text is 0.
    double Value();
    // Written in general form, then shown with the edit's decimals.
    void SetValue(double Value);
    // Performs the equals key.
    void CalcResult() { CalcEqual(); }
    // Copied into the key pad at every opening; the setter copies.
    TButtonAppearance* CalcButtonAppearance() const { return FCalcButtonAppearance.get(); }
    void SetCalcButtonAppearance(TButtonAppearance* Value) { FCalcButtonAppearance->Assign(Value); }
    // On: the display groups thousands (etMoney); off: etFloat.
    bool ShowThousandSeparator() const { return FShowThousandSeparator; }
    void SetShowThousandSeparator(bool Value);
    using TExtCustomDropDown::Precision;
    using TExtCustomDropDown::SetPrecision;

    // The key pad, made with the pop-up (nullptr before).
    TCustomButtonPanel* ButtonPanel() const { return FExtButtonPanel; }
    // The key-pad click: what the key with the tag of Buttons[Index] does to the display.
    void CalcButtonClick(TObject* Sender, Integer Index);

    void SetComponentStyle(TZEQStyle AStyle) override;

    // The calculation state, read by the tests and the grid's editor.
    double PrevValue() const { return FPrevval; }
    TCalcOperator PendingOperator() const { return TCalcOperator(FPrevop); }
    double Memory() const { return FMVal; }

protected:
    void CreateDropDownForm() override;
    void BeforeDropDown() override;
    void AdjustDropDownHeight(Integer& Height) override;
    void DropDownFormKeyPress(Char& Key) override;
    void DropDownFormKeyDown(Word& Key, TShiftState Shift) override;
    // Run first for every key-pad click and pop-up key press.
    virtual void BeforeButtonPress() {}
    // A typed digit that begins a new number is taken before the key press it would otherwise
    // reach: whoever must hear every typed character hears it here (Key 0 drops it).
    virtual void NewNumberKeyPress(Char& /*Key*/) {}

    void CalcOperation();
    void CalcEqual();
    void CalcPercent();
    void CalcPlus() { CalcOperator(coAdd); }
    void CalcMinus() { CalcOperator(coSubtract); }
    void CalcMultiply() { CalcOperator(coMultiply); }
    void CalcDivide() { CalcOperator(coDivide); }
    // A calculation of its own from here: no pending operator and no running value; the memory
    // stays.
    void ResetCalculation();
    // Whether an operator or equals can read the display (an empty display or "Error" reads as
    // 0), rather than raise the conversion error for it.
    bool DisplayCalculable() const;

    TCustomButtonPanel* FExtButtonPanel = nullptr;  // owned (component owner)
    std::unique_ptr<TButtonAppearance> FCalcButtonAppearance = std::make_unique<TButtonAppearance>();
    double FPrevval = 0;
    Integer FPrevop = coNone;
    bool FNewval = false;
    // The divisor of the next decimal digit: wide, as each decimal clicked multiplies it by 10.
    int64_t FDecim = 0;
    double FMVal = 0;
    bool FCalcClosed = true;
    bool FShowThousandSeparator = false;

private:
    void CalcOperator(TCalcOperator Op);
    // The display (the value between prefix and suffix) and its number.
    String Display() const { return Text(); }
    // Raises the runtime's conversion error for a display that is no number.
    double DisplayNumber() const;
    // The display's number where an unreadable display counts as 0.
    double DisplayValue() const { return TextToFloat(Display()); }
    void ResetEmptyOrError();
    bool DisplayFull() const;
    void DigitKey(Integer Digit);
    void DecimalKey();
    void SignKey();
    void BackKey();
    // A number as the display writes it, without an exponent ("1.5E-3" is "0.0015"), so that its
    // last character is a digit of the number.
    static String WithoutExponent(const String& Number);
    void ClearKey();
    void MemoryKey(Integer Tag);
    void ReciprocalOrRoot(Integer Tag);
    void DispatchKey(Integer Tag);

    // Keys typed into the edit (ext_calculator_keys.cpp).
    void CalcChar(TMessage& M);
    bool ClosedOperatorChar(Char C);
    bool TypedCharConsumed(Char C);
    bool ZeroBeforeCaret(const String& Display, Char Decimal) const;
    void CaretBehindFirstDigit();
    void CalcKeyPress(Char Key);
    void CalcKeyDown(TMessage& M);
    bool PopupHidden() const;
};

}  // namespace gw
