// TExtWatch: the twelve preset looks of Style.
#include "dropdown/ext_watch.h"

#include "platform/runtime/convert.h"

namespace gw {

namespace {

// Turns a style value into a complete look for the watch by writing colours, fonts, sizes and
// marks into the appearance object it owns. SetStyle stores the new value, resets the appearance,
// has ApplyPreset write the chosen look over it and then asks for a repaint. The small helpers
// here bundle setters that the presets often call together. ApplyPreset does no reset of its own,
// so it relies on SetStyle having done that first.
void UseFont(TFont* F, const String& Name, Integer Size = 0, TFontStyles Style = 0)
{
    F->SetName(Name);
    // A size of 0 means that the font keeps the size it has; the Tower hour font relies on this.
    if (Size > 0) F->SetSize(Size);
    // Written even when the caller leaves Style out, so a bold font becomes plain again. The
    // colour is not touched, and callers set it separately.
    F->SetStyle(Style);
}

void Background(TWatchAppearance& A, TColor From, TColor To, TWatchGradient Gradient = wgVertical)
{
    A.SetBackgroundColor(From);
    A.SetBackgroundColorTo(To);
    A.SetBackgroundGradient(Gradient);
}

// Sets the three colours only; the size of the centre point stays with the caller.
void CentrePoint(TWatchAppearance& A, TColor Fill, TColor Border, TColor Outer)
{
    A.SetCenterPointColor(Fill);
    A.SetCenterPointBorderColor(Border);
    A.SetCenterPointOuterBorderColor(Outer);
}

// Gives both hands one colour but separate sizes. A caller that wants to change only the hour
// hand's size passes the current MinutePointerSize back in.
void Hands(TWatchAppearance& A, TColor Colour, Byte HourSize, Byte MinuteSize)
{
    A.SetHourPointer(Colour);
    A.SetMinutePointer(Colour);
    A.SetHourPointerSize(HourSize);
    A.SetMinutePointerSize(MinuteSize);
}

// Despite its name, this serves as the colour of whole fonts in the Tower, Fluorescent and Fuchsia
// presets.
constexpr TColor FontShadow = TColor(0xFF000008);

}  // namespace

void TExtWatch::SetStyle(TWatchStyle Value)
{
    // Choosing the current style again does nothing, so changes made to the appearance since then
    // are kept, not reset.
    if (Value == FStyle) return;
    FStyle = Value;
    // Must come before ApplyPreset. The presets do not all write the same properties, so without
    // it the border width of 8 from wsBlackWhite, for example, could carry over into wsBlack,
    // which sets none.
    m_appearance->Reset();
    ApplyPreset(Value);
    Invalidate();
}

void TExtWatch::ApplyPreset(TWatchStyle Value)
{
    TWatchAppearance& a = *m_appearance;
    // Measured when the style is applied. The SuperNova and Sports presets derive sizes from it,
    // and nothing here recomputes them when the control is resized later.
    const Integer side = std::min(Width(), Height());
    // Both parts are shown unless a case says otherwise; the cases only record the choice, and the
    // setters after the switch apply it.
    bool numbers = true, ampm = true;
    switch (Value) {
    case wsClassic:
        UseFont(a.AMPMFont(), u"MS Sans Serif");
        UseFont(a.HourFont(), u"Comic Sans MS", 10, fsBold);
        a.SetHourMarkLength(8);
        a.SetHourPointerSize(5);
        a.SetMinuteMarkLength(4);
        Animation = true;
        SetAnimationFactor(10);
        break;
    case wsTower:
        UseFont(a.AMPMFont(), u"MS Sans Serif");
        a.SetAMPMFrame(apRect);
        a.SetBorderWidth(1);
        Background(a, 0xB1F0FE, 0x5BCCE8, wgDiagonalForward);
        a.SetCenterPointColor(0x2BD5);
        a.SetCenterPointSize(6);
        UseFont(a.HourFont(), u"Century", 0, fsBold);
        a.HourFont()->SetColor(FontShadow);
        a.SetHourPointerSize(5);
        a.SetSecondPointer(0x2BD5);
        // wsRect and wsRoundRect are shapes for SetShape, not values of TWatchStyle, although they
        // share the prefix.
        a.SetShape(wsRect);
        a.SetPointerStyle(psPointer);
        // Reads back the colour that Background has just set, 0xB1F0FE, so it has to stay below
        // that call.
        a.SetAMPMColor(a.BackgroundColor());
        a.SetTickMarks(tmHours);
        numbers = false;
        // Keeps the control's present AM/PM setting, where the other cases settle on true or
        // false.
        ampm = m_showAMPM;
        break;
    case wsFluorescent:
        UseFont(a.AMPMFont(), u"MS Sans Serif", 10);
        a.AMPMFont()->SetColor(FontShadow);
        a.SetAMPMFrame(apRoundRect);
        a.SetBorderColor(0xFF3E3E);
        Background(a, 0, 0);
        CentrePoint(a, 0xFF3E3E, 0, 0);
        a.SetCenterPointSize(20);
        UseFont(a.HourFont(), u"MS Sans Serif", 8);
        a.HourFont()->SetColor(FontShadow);
        a.SetHourColor(0xFF3E3E);
        a.SetMinuteColor(0xFF3E3E);
        Hands(a, 0xFF3E3E, 2, 2);
        a.SetHourMarkLength(10);
        a.SetHourMarkWidth(2);
        a.SetHourMarkStyle(hmsQuartDblLine);
        a.SetShape(wsRoundRect);
        a.SetTickMarks(tmHours);
        numbers = ampm = false;
        break;
    case wsEmerald:
        UseFont(a.AMPMFont(), u"MS Sans Serif");
        a.AMPMFont()->SetColor(0xA00000);
        a.SetAMPMFrame(apRoundRect);
        a.SetBorderColor(0x3AE800);
        Background(a, 0x3AE800, 0, wgDiagonalForward);
        CentrePoint(a, 0x38E100, 0x40FF00, 0);
        a.SetCenterPointSize(16);
        UseFont(a.HourFont(), u"MS Sans Serif");
        // Takes 0x3AE800 from the Background call above; moved before it, the font would get the
        // colour left by the reset.
        a.HourFont()->SetColor(a.BackgroundColor());
        Hands(a, 0x40FF00, 5, a.MinutePointerSize());
        a.SetShape(wsRect);
        a.SetPointerStyle(psPointer);
        a.SetAMPMColor(clNone);
        a.SetHourMarkStyle(hmsQuartDblLine);
        a.SetHourColor(a.BackgroundColor());
        a.SetSecondPointer(0xFFFF);
        a.SetTickMarks(tmHours);
        numbers = ampm = false;
        break;
    case wsBlueStar:
        UseFont(a.AMPMFont(), u"MS Sans Serif", 10);
        a.AMPMFont()->SetColor(0xA00000);
        a.FAMPMBorderColor = clNone;
        a.SetAMPMFrame(apRoundRect);
        a.SetBorderColor(0xFFD5D5);
        Background(a, 0xFFD5D5, 0xA00000, wgRadial);
        UseFont(a.HourFont(), u"MS Sans Serif", 8);
        a.HourFont()->SetColor(a.BackgroundColor());
        Hands(a, 0xA00000, 5, a.MinutePointerSize());
        a.SetShape(wsRoundRect);
        a.SetPointerStyle(psPointer);
        a.SetAMPMColor(clNone);
        break;
    case wsFuchsia:
        UseFont(a.AMPMFont(), u"MS Sans Serif", 10);
        a.AMPMFont()->SetColor(FontShadow);
        a.SetAMPMFrame(apRoundRect);
        a.SetBorderColor(0xFFD0FF);
        Background(a, 0, 0);
        // CentrePoint is not used because it would also overwrite the fill colour, which this
        // preset leaves as the reset left it.
        a.SetCenterPointBorderColor(0xDD68DD);
        a.SetCenterPointSize(20);
        a.SetCenterPointOuterBorderColor(0);
        UseFont(a.HourFont(), u"MS Sans Serif", 8);
        a.HourFont()->SetColor(FontShadow);
        a.SetHourColor(0xFFD0FF);
        a.SetMinuteColor(0xFFD0FF);
        Hands(a, 0xFFD0FF, 2, 2);
        a.SetHourMarkLength(10);
        a.SetHourMarkWidth(2);
        a.SetHourMarkStyle(hmsQuartDblLine);
        a.SetShape(wsRect);
        a.SetSecondPointer(0xDD68DD);
        a.SetTickMarks(tmQuartHours);
        numbers = ampm = false;
        break;
    case wsBlack:
        UseFont(a.AMPMFont(), u"MS Sans Serif");
        // Only the start colour is set; the end colour and the gradient stay as the reset left
        // them.
        a.SetBackgroundColor(0x202020);
        CentrePoint(a, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF);
        a.SetHourColor(0x585858);
        a.SetMinuteColor(0x585858);
        UseFont(a.HourFont(), u"Century Gothic", 11);
        a.HourFont()->SetColor(0xFFFFFF);
        Hands(a, 0xFFFFFF, 5, a.MinutePointerSize());
        a.SetMinuteMarkLength(4);
        ampm = false;
        break;
    case wsBlackWhite:
        a.SetBorderWidth(8);
        CentrePoint(a, 0, 0, 0);
        a.SetCenterPointSize(8);
        a.SetHourColor(0x585858);
        UseFont(a.HourFont(), u"Century Gothic", 14, fsBold);
        a.HourFont()->SetColor(0);
        a.SetHourPointerSize(5);
        a.SetMinuteMarkLength(4);
        a.SetSecondPointer(0x80);
        a.SetPointerStyle(psPointer);
        a.SetTickMarks(tmQuartHours);
        ampm = false;
        break;
    case wsGray:
        UseFont(a.AMPMFont(), u"MS Sans Serif", 10);
        Background(a, 0xD1D1D1, 0x6C6C6C, wgRadial);
        a.SetBorderColor(0x454545);
        CentrePoint(a, 0, 0x454545, clNone);
        a.SetHourColor(0);
        UseFont(a.HourFont(), u"Comic Sans MS", 8);
        Hands(a, 0x4E4E4E, 1, 1);
        a.SetHourPointerShadow(clNone);
        a.SetMinutePointerShadow(clNone);
        a.SetMinuteColor(0x808080);
        a.SetSecondPointer(0xFF);
        break;
    case wsSuperNova:
        a.SetBackgroundColorTo(0xD1D3D3);
        a.SetBorderColor(clNone);
        a.SetCenterPointOuterBorderColor(0);
        a.SetCenterPointSize(10);
        // Rounded from a floating-point quotient: a side of 100 gives 22.2 and so a length of 22.
        a.SetHourMarkLength(Byte(Round(side / 4.5)));
        // Integer division drops the fraction, so a side of 100 gives 33. The result fits a Byte
        // up to a side of 767.
        a.SetMinuteMarkLength(Byte(side / 3));
        a.SetMinuteColor(0x808080);
        numbers = ampm = false;
        break;
    case wsSports:
        a.SetBackgroundColor(0);
        a.SetBorderWidth(1);
        CentrePoint(a, 0x191919, 0xFF0000, 0);
        // The centre point grows with the control: a side of 90 gives 25, a side of 180 gives 50.
        a.SetCenterPointSize(Byte(Round(side / 3.6)));
        a.SetHourColor(0xABB0B1);
        UseFont(a.HourFont(), u"Times New Roman", 9);
        a.HourFont()->SetColor(0x797979);
        // The hands differ in colour here, so they are set one by one instead of through Hands.
        a.SetHourPointer(0xFF);
        a.SetMinutePointer(0xFFFF);
        a.SetHourPointerShadow(clNone);
        a.SetMinutePointerShadow(clNone);
        a.SetHourPointerSize(2);
        a.SetMinutePointerSize(2);
        a.SetMinuteMarkLength(1);
        a.SetSecondPointer(0x188BFE);
        a.SetTickMarks(tmQuartHours);
        ampm = false;
        break;
    case wsSmooth:
        Background(a, 0xFFFFFF, 0xABB0B1);
        a.SetBorderColor(0x585858);
        a.SetBorderWidth(1);
        CentrePoint(a, 0xFFFFFF, 0, 0x4A4A4A);
        a.SetCenterPointSize(6);
        a.SetHourColor(0xABB0B1);
        UseFont(a.HourFont(), u"Times New Roman", 9);
        a.HourFont()->SetColor(0x797979);
        Hands(a, 0x4A4A4A, 2, 2);
        a.SetHourPointerShadow(0xB2B2B2);
        a.SetMinutePointerShadow(0xB2B2B2);
        a.SetMinuteMarkLength(1);
        a.SetSecondPointer(0x4A4A4A);
        a.SetTickMarks(tmQuartHours);
        ampm = false;
        break;
    }
    // Reached from every case, so both settings are written on each change of style. A value that
    // matches no case also arrives here, with both still true.
    SetShowNumbers(numbers);
    SetShowAMPM(ampm);
}

}  // namespace gw
