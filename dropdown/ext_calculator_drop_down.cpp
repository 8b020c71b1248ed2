// TExtCalculatorDropdown: construction, the pop-up's key pad, the value and the arithmetic of
// the keys (strictly left to right, no precedence).
#include "dropdown/ext_calculator_drop_down.h"

#include "grid/foundation/number_utils.h"
#include "grid/foundation/text_utils.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/format.h"

#include <cmath>
#include <limits>

namespace gw {

namespace {

constexpr Integer PanelHeight = 150;
constexpr Integer CalculatorWidth = 230;
const String ErrorText = u"Error";

bool IsDigitTag(Integer Tag) { return Tag >= 0 && Tag <= 9; }
// Operators, C, equals and percent end a decimal entry. The sign key does not: the digits after
// it go on where they were ("5 . 2 +/- 5" is -5.25).
bool EndsDecimals(Integer Tag) { return (Tag >= 10 && Tag <= 13) || (Tag >= 16 && Tag <= 18); }

}  // namespace

TExtCalculatorDropdown::TExtCalculatorDropdown(TComponent* AOwner) : TExtCustomDropDown(AOwner)
{
    // The base's construction ran its own versions; the style first, as the white pop-up is the
    // calculator's own.
    SetComponentStyle(GetComponentStyle());
    DropDownColor = 0xFFFFFF;
    SetDropDownWidth(CalculatorWidth);
    DropDownHeader()->SetVisible(false);
    DropDownFooter()->SetVisible(false);
    SetEditType(etFloat);
    SetPrecision(2);
    CreateDropDownForm();
}

TExtCalculatorDropdown::~TExtCalculatorDropdown() = default;

void TExtCalculatorDropdown::CreateDropDownForm()
{
    TExtCustomDropDown::CreateDropDownForm();
    if (!DropDownForm()) return;
    if (!FExtButtonPanel) {
        FExtButtonPanel = new TCustomButtonPanel(this);
        FExtButtonPanel->FExtDropDown = this;
        FExtButtonPanel->SetParent(DropDownForm());
        FExtButtonPanel->SetHeight(PanelHeight);
        FExtButtonPanel->CreateButtons();
    }
    // Tab closes the calculator keeping its display.
    DropDownForm()->WantTab = true;
    SetControl(FExtButtonPanel);
    FExtButtonPanel->OnButtonClick = [this](TObject* Sender, Integer Index) { CalcButtonClick(Sender, Index); };
}

// The key pad is client-aligned in a pop-up made without a height: the automatic height is
// the key pad's own.
void TExtCalculatorDropdown::AdjustDropDownHeight(Integer& Height)
{
    if (DropDownHeight() <= 0) Height = PanelHeight + 2 * DropDownBorderWidth;
}

void TExtCalculatorDropdown::BeforeDropDown()
{
    const TFreeWatch watch(*this);  // OnBeforeDropDown may free it
    TExtCustomDropDown::BeforeDropDown();
    if (watch.Freed()) return;
    // Losing the activation to another window keeps the result.
    DropDownForm()->CancelOnDeActivate = false;
    FExtButtonPanel->SetButtonAppearance(FCalcButtonAppearance.get());
    FExtButtonPanel->SetColor(DropDownColor);
    FExtButtonPanel->ArrangeButtons();
    FNewval = true;
    FDecim = 0;
    FCalcClosed = false;
}

void TExtCalculatorDropdown::SetComponentStyle(TZEQStyle AStyle)
{
    TExtCustomDropDown::SetComponentStyle(AStyle);
    if (!FCalcButtonAppearance) return;
    using B = TExtButtonColor;
    using K = TButtonColor;
    const TExtButtonAppearance& from = *ButtonAppearance();
    TButtonAppearance& to = *FCalcButtonAppearance;
    for (auto [k, b] : {std::pair{K::BorderColor, B::BorderColor},
                        {K::BorderColorHot, B::BorderColorHot},
                        {K::BorderColorDown, B::BorderColorDown},
                        {K::Color, B::Color},
                        {K::ColorTo, B::ColorTo},
                        {K::ColorDown, B::ColorDown},
                        {K::ColorDownTo, B::ColorDownTo},
                        {K::ColorHot, B::ColorHot},
                        {K::ColorHotTo, B::ColorHotTo},
                        {K::ColorDisabled, B::ColorDisabled},
                        {K::ColorDisabledTo, B::ColorDisabledTo}})
        to.SetColors(k, from.Colors(b));
    const bool office2010 = AStyle == tsOffice2010Blue || AStyle == tsOffice2010Silver || AStyle == tsOffice2010Black;
    to.SetColors(K::GlowColorDown, office2010 ? from.Colors(B::ColorHot) : TColor(0xD5C244));
    to.SetColors(K::GlowColorHot, office2010 ? from.Colors(B::ColorHot) : from.Colors(B::ColorDownTo));
}

// --- the value ------------------------------------------------------------------------------------------

double TExtCalculatorDropdown::Value()
{
    if (Display().empty()) SetText(u"0");
    return DisplayValue();
}

void TExtCalculatorDropdown::SetValue(double Value) { SetText(Format(u"%g", {Value})); }

void TExtCalculatorDropdown::SetShowThousandSeparator(bool Value)
{
    if (FShowThousandSeparator == Value) return;
    FShowThousandSeparator = Value;
    SetEditType(Value ? etMoney : etFloat);
    SetFloatValue(GetFloatValue());
}

double TExtCalculatorDropdown::DisplayNumber() const { return StrToFloat(RemoveThousandSeparators(Display())); }

bool TExtCalculatorDropdown::DisplayCalculable() const
{
    double unused = 0;
    return Display().empty() || Display() == ErrorText || TryStrToFloat(RemoveThousandSeparators(Display()), unused);
}

void TExtCalculatorDropdown::ResetCalculation()
{
    FPrevval = 0;
    FPrevop = coNone;
    FNewval = false;
    FDecim = 0;
}

void TExtCalculatorDropdown::ResetEmptyOrError()
{
    if (Display().empty() || Display() == ErrorText) SetText(u"0");
}

// --- arithmetic -------------------------------------------------------------------------------------------

// Every step that shows a number may have OnChange free the control: the state is set before the
// display is written, or the step ends once the control is gone.
void TExtCalculatorDropdown::CalcOperation()
{
    const TFreeWatch watch(*this);
    ResetEmptyOrError();
    if (watch.Freed()) return;
    const double x = DisplayNumber();
    double result = FPrevval;
    switch (FPrevop) {
    case coAdd: result = FPrevval + x; break;
    case coMultiply: result = FPrevval * x; break;
    case coSubtract: result = FPrevval - x; break;
    case coDivide:
        if (x == 0) {
            FPrevval = 0;
            SetText(ErrorText);
            return;
        }
        result = FPrevval / x;
        break;
    default: result = x; break;
    }
    // An overflow is the arithmetic fault of this step: the running value starts again at 0.
    FPrevval = std::isfinite(result) ? result : 0;
    FNewval = true;
    SetFloatValue(FPrevval);
}

void TExtCalculatorDropdown::CalcOperator(TCalcOperator Op)
{
    const TFreeWatch watch(*this);
    CalcOperation();
    if (!watch.Freed()) FPrevop = Op;
}

void TExtCalculatorDropdown::CalcEqual()
{
    const TFreeWatch watch(*this);
    CalcOperation();
    if (watch.Freed()) return;
    if (Display().empty()) SetText(u"0");
    if (watch.Freed()) return;
    FPrevop = coNone;
    if (Display() != ErrorText) FPrevval = DisplayValue();
}

void TExtCalculatorDropdown::CalcPercent()
{
    const TFreeWatch watch(*this);
    ResetEmptyOrError();
    if (watch.Freed()) return;
    const double x = DisplayNumber();
    SetText(Format(u"%g", {FPrevval * x / 100}));
}

// --- the key pad ------------------------------------------------------------------------------------------

bool TExtCalculatorDropdown::DisplayFull() const { return MaxLength() > 0 && Integer(Display().size()) >= MaxLength(); }

void TExtCalculatorDropdown::CalcButtonClick(TObject*, Integer Index)
{
    if (!FExtButtonPanel || Index < 0 || Index >= FExtButtonPanel->Buttons()->Count()) return;
    BeforeButtonPress();
    const Integer tag = FExtButtonPanel->Buttons()->Items(Index)->Tag;
    if (EndsDecimals(tag)) FDecim = 0;
    if ((IsDigitTag(tag) || tag == 14 || tag == 15) && DisplayFull()) return;
    const TFreeWatch watch(*this);  // OnChange may free it
    DispatchKey(tag);
    if (!watch.Freed()) SetModified(true);
}

void TExtCalculatorDropdown::DispatchKey(Integer Tag)
{
    if (IsDigitTag(Tag)) return DigitKey(Tag);
    switch (Tag) {
    case 10: return CalcPlus();
    case 11: return CalcMinus();
    case 12: return CalcMultiply();
    case 13: return CalcDivide();
    case 14: return SignKey();
    case 15: return DecimalKey();
    case 16:
    case 30:
    case 32: return ClearKey();
    case 17: return CalcEqual();
    case 18: return CalcPercent();
    case 31: return BackKey();
    case 33:
    case 34:
    case 35:
    case 36: return MemoryKey(Tag);
    case 37:
    case 38: return ReciprocalOrRoot(Tag);
    default: return;
    }
}

void TExtCalculatorDropdown::DigitKey(Integer Digit)
{
    double v = GetFloatValue();
    if ((v == 0 && FDecim == 0) || FNewval) {
        FNewval = false;
        SetText(IntToStr(Digit));
        return;
    }
    // The digit extends the number as written: after the sign key "-5" and 3 make -53, not -47.
    const double digit = std::signbit(v) ? -Digit : Digit;
    if (FDecim > 0) {
        // A digit past the 17th decimal, far below what a double holds, adds nothing: its divisor
        // would overflow.
        if (FDecim > std::numeric_limits<int64_t>::max() / 10) return;
        v += digit / double(FDecim);
        FDecim *= 10;
    } else {
        v = v * 10 + digit;
    }
    SetFloatValue(v);
}

void TExtCalculatorDropdown::DecimalKey()
{
    const Char decimal = GetDecimalSeparatorChar();
    const bool newNumber = FNewval;
    FDecim = 10;
    FNewval = false;
    const TFreeWatch watch(*this);
    if (Display().find(decimal) == String::npos) SetText(Display() + decimal);
    if (newNumber && !watch.Freed()) SetText(u"0");
}

void TExtCalculatorDropdown::SignKey()
{
    // Only a leading minus is the number's sign: the one of an exponent ("1E-5") stays.
    String d = Display();
    if (d.starts_with(u'-'))
        d.erase(0, 1);
    else
        d.insert(0, 1, u'-');
    SetText(d);
}

String TExtCalculatorDropdown::WithoutExponent(const String& Number)
{
    const std::size_t e = Number.find_first_of(u"Ee");
    Integer exponent = 0;
    // No exponent, or no number ("Error"): as it stands.
    if (e == String::npos || !TryStrToInt(Number.substr(e + 1), exponent)) return Number;
    const Char decimal = GetDecimalSeparatorChar();
    const bool negative = Number.starts_with(u'-');
    String digits = Number.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    const std::size_t separator = digits.find(decimal);
    Integer point = Integer(separator == String::npos ? digits.size() : separator);
    if (separator != String::npos) digits.erase(separator, 1);
    point += exponent;
    String plain;
    if (point <= 0)
        plain = u"0" + String(1, decimal) + String(std::size_t(-point), u'0') + digits;
    else if (point >= Integer(digits.size()))
        plain = digits + String(std::size_t(point) - digits.size(), u'0');
    else
        plain = digits.substr(0, std::size_t(point)) + decimal + digits.substr(std::size_t(point));
    return negative ? u"-" + plain : plain;
}

// CE and the blank key clear as C does, the decimal entry too: "1 . 5 CE 3" is 3, not 0.03.
void TExtCalculatorDropdown::ClearKey()
{
    FDecim = 0;
    FPrevval = 0;
    FPrevop = coNone;
    SetText(u"0");
}

void TExtCalculatorDropdown::BackKey()
{
    if (FPrevop >= 0) return;
    // Written out in full: the shortest form's last character may be a digit of its exponent.
    String shortest = WithoutExponent(FloatToStr(GetFloatValue()));
    if (!shortest.empty()) shortest.pop_back();
    SetText(shortest);
}

void TExtCalculatorDropdown::MemoryKey(Integer Tag)
{
    switch (Tag) {
    case 33: FMVal = 0; return;
    case 34: SetFloatValue(FMVal); return;
    case 35: FMVal = DisplayValue(); return;
    default: FMVal += DisplayValue(); return;
    }
}

void TExtCalculatorDropdown::ReciprocalOrRoot(Integer Tag)
{
    const double v = GetFloatValue();
    if (Tag == 37) {
        if (v < 0) return SetText(ErrorText);
        return SetFloatValue(std::sqrt(v));
    }
    if (v == 0) return SetText(ErrorText);
    SetFloatValue(1 / v);
}

}  // namespace gw
