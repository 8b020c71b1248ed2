// TWatchAppearance and TWatchSettings: the look of the analogue clock (TExtWatch) and whether it
// runs with the current time.
#pragma once

#include "grid/foundation/theme_style.h"
#include "platform/graphics/font.h"
#include "platform/graphics/graphic.h"
#include "platform/runtime/component.h"

#include <memory>

namespace gw {

// Holds the settings of an analogue clock and tells one listener per object when they change. In
// both classes a setter passes through a private Set, which ignores an equal value, stores a new
// one and then calls OnChange, so a handler reads the new state. The appearance also owns two
// fonts and a picture, whose own change events lead to the same OnChange. Its Assign copies
// everything with the listener held back and reports once, and Reset is an Assign from a newly
// built object. Nothing is drawn here: the listener has to react to the event.
enum TWatchShape : uint8_t { wsCircle, wsRect, wsRoundRect };
enum TWatchGradient : uint8_t { wgRadial, wgVertical, wgDiagonalForward, wgDiagonalBackward };
enum TPointerStyle : uint8_t { psLine, psShortLine, psPointer, psLineArrow };
enum THourMarkStyle : uint8_t { hmsLine, hmsQuartDblLine };
enum TTickMarks : uint8_t { tmAll, tmHours, tmQuartHours, tmNone };
enum TAMPMFrame : uint8_t { apRect, apRoundRect };

// The button shadow colour of the system palette: the hands' default shadow.
constexpr TColor clWatchShadow = TColor(0xFF000010);

// Plain values live in m_v, while the fonts and the picture are owned objects that exist as long
// as the appearance does. Because of the unique_ptr members it cannot be copied by construction or
// assignment operator; Assign is the way to copy one.
class TWatchAppearance : public TPersistent {
public:
    TWatchAppearance();
    ~TWatchAppearance() override;
    String ClassName() const override { return u"TWatchAppearance"; }
    // Every property from another appearance, then one OnChange.
    void Assign(TPersistent* Source) override;
    // Back to the defaults (OnChange kept), then one OnChange.
    void Reset();
    // The clock colours of a component style (tsCustom: only the first step).
    void SetComponentStyle(TZEQStyle AStyle);

    // 0 or less: the smaller client side minus 20.
    Integer Size() const { return m_v.m_size; }
    // Stores any value, negative ones included, since 0 or less is a valid request for the
    // automatic size.
    void SetSize(Integer V) { Set(m_v.m_size, V); }
    TWatchShape Shape() const { return m_v.m_shape; }
    void SetShape(TWatchShape V) { Set(m_v.m_shape, V); }
    TColor BackgroundColor() const { return m_v.m_backgroundColor; }
    void SetBackgroundColor(TColor V) { Set(m_v.m_backgroundColor, V); }
    TColor BackgroundColorTo() const { return m_v.m_backgroundColorTo; }
    // Accepts clNone, which is also the default, so code reading it must expect that value as well
    // as a real colour.
    void SetBackgroundColorTo(TColor V) { Set(m_v.m_backgroundColorTo, V); }
    TWatchGradient BackgroundGradient() const { return m_v.m_backgroundGradient; }
    void SetBackgroundGradient(TWatchGradient V) { Set(m_v.m_backgroundGradient, V); }
    TColor BorderColor() const { return m_v.m_borderColor; }
    void SetBorderColor(TColor V) { Set(m_v.m_borderColor, V); }
    Integer BorderWidth() const { return m_v.m_borderWidth; }
    // No range check is made here, so a zero or negative width is stored and reported like any
    // other.
    void SetBorderWidth(Integer V) { Set(m_v.m_borderWidth, V); }
    TPicture* Picture() const { return m_picture.get(); }
    // Copies V; the caller keeps ownership. Unlike the setters built on Set, it does not compare
    // first and always reports.
    void SetPicture(TPicture* V);
    TColor HourPointer() const { return m_v.m_hourPointer; }
    void SetHourPointer(TColor V) { Set(m_v.m_hourPointer, V); }
    TColor MinutePointer() const { return m_v.m_minutePointer; }
    void SetMinutePointer(TColor V) { Set(m_v.m_minutePointer, V); }
    TColor SecondPointer() const { return m_v.m_secondPointer; }
    void SetSecondPointer(TColor V) { Set(m_v.m_secondPointer, V); }
    TColor HourPointerShadow() const { return m_v.m_hourPointerShadow; }
    void SetHourPointerShadow(TColor V) { Set(m_v.m_hourPointerShadow, V); }
    TColor MinutePointerShadow() const { return m_v.m_minutePointerShadow; }
    void SetMinutePointerShadow(TColor V) { Set(m_v.m_minutePointerShadow, V); }
    Byte HourPointerSize() const { return m_v.m_hourPointerSize; }
    // Byte limits the size to 0 to 255; a larger Integer passed in is narrowed before this code
    // sees it, so 256 would arrive as 0.
    void SetHourPointerSize(Byte V) { Set(m_v.m_hourPointerSize, V); }
    Byte MinutePointerSize() const { return m_v.m_minutePointerSize; }
    void SetMinutePointerSize(Byte V) { Set(m_v.m_minutePointerSize, V); }
    Byte SecondPointerSize() const { return m_v.m_secondPointerSize; }
    void SetSecondPointerSize(Byte V) { Set(m_v.m_secondPointerSize, V); }
    TPointerStyle PointerStyle() const { return m_v.m_pointerStyle; }
    void SetPointerStyle(TPointerStyle V) { Set(m_v.m_pointerStyle, V); }
    TColor HourColor() const { return m_v.m_hourColor; }
    void SetHourColor(TColor V) { Set(m_v.m_hourColor, V); }
    // 0: automatic.
    Byte HourMarkLength() const { return m_v.m_hourMarkLength; }
    // Going back to the automatic length means setting 0, which is stored and compared like any
    // other length.
    void SetHourMarkLength(Byte V) { Set(m_v.m_hourMarkLength, V); }
    Byte HourMarkWidth() const { return m_v.m_hourMarkWidth; }
    void SetHourMarkWidth(Byte V) { Set(m_v.m_hourMarkWidth, V); }
    THourMarkStyle HourMarkStyle() const { return m_v.m_hourMarkStyle; }
    void SetHourMarkStyle(THourMarkStyle V) { Set(m_v.m_hourMarkStyle, V); }
    TColor MinuteColor() const { return m_v.m_minuteColor; }
    void SetMinuteColor(TColor V) { Set(m_v.m_minuteColor, V); }
    Byte MinuteMarkLength() const { return m_v.m_minuteMarkLength; }
    void SetMinuteMarkLength(Byte V) { Set(m_v.m_minuteMarkLength, V); }
    Byte MinuteMarkWidth() const { return m_v.m_minuteMarkWidth; }
    void SetMinuteMarkWidth(Byte V) { Set(m_v.m_minuteMarkWidth, V); }
    TTickMarks TickMarks() const { return m_v.m_tickMarks; }
    void SetTickMarks(TTickMarks V) { Set(m_v.m_tickMarks, V); }
    // The font setters copy and always tell OnChange.
    TFont* HourFont() const { return m_hourFont.get(); }
    // V is copied into the owned font, so a pointer obtained earlier from HourFont() stays valid
    // and shows the new attributes.
    void SetHourFont(TFont* V);
    TFont* AMPMFont() const { return m_ampmFont.get(); }
    void SetAMPMFont(TFont* V);
    TColor AMPMColor() const { return m_v.m_ampmColor; }
    void SetAMPMColor(TColor V) { Set(m_v.m_ampmColor, V); }
    TAMPMFrame AMPMFrame() const { return m_v.m_ampmFrame; }
    void SetAMPMFrame(TAMPMFrame V) { Set(m_v.m_ampmFrame, V); }
    Byte CenterPointSize() const { return m_v.m_centerPointSize; }
    void SetCenterPointSize(Byte V) { Set(m_v.m_centerPointSize, V); }
    TColor CenterPointColor() const { return m_v.m_centerPointColor; }
    void SetCenterPointColor(TColor V) { Set(m_v.m_centerPointColor, V); }
    TColor CenterPointBorderColor() const { return m_v.m_centerPointBorderColor; }
    void SetCenterPointBorderColor(TColor V) { Set(m_v.m_centerPointBorderColor, V); }
    TColor CenterPointOuterBorderColor() const { return m_v.m_centerPointOuterBorderColor; }
    // The default is clNone, but SetComponentStyle sets this to 0 for whatever style it is given,
    // even one without colours of its own.
    void SetCenterPointOuterBorderColor(TColor V) { Set(m_v.m_centerPointOuterBorderColor, V); }
    // The AM/PM box's border colour: set by styles, not published.
    TColor FAMPMBorderColor = 0;

    // Holds a single handler, so a second assignment replaces the first. It runs inside the setter
    // that caused it, and Assign and Reset keep it rather than copy the one from the source.
    TNotifyEvent OnChange;

private:
    // T is deduced from both parameters, so field and value must have exactly the same type. The
    // value is stored before the event is raised. On a new appearance SetBorderWidth(4) equals the
    // default and stays silent, while SetBorderWidth(5) stores 5 and reports once.
    template <typename T>
    void Set(T& Field, T Value)
    {
        if (Field == Value) return;
        Field = Value;
        Changed();
    }
    // The common end of Set, the font and picture handlers and Assign. An empty OnChange makes it
    // do nothing, which is how Assign keeps the steps of its copy silent.
    void Changed()
    {
        if (OnChange) OnChange(this);
    }
    // Runs only from the constructor, before the font handlers are attached; Reset gets the same
    // fonts through the temporary object it builds.
    void SetDefaultFonts();

    // The plain values, copied and reset together.
    struct TValues {
        // These initialisers are the defaults that Reset brings back, so changing one here also
        // changes what Reset restores.
        Integer m_size = 0;
        TWatchShape m_shape = wsCircle;
        TColor m_backgroundColor = 0xFFFFFF;
        TColor m_backgroundColorTo = clNone;
        TWatchGradient m_backgroundGradient = wgVertical;
        TColor m_borderColor = 0;
        Integer m_borderWidth = 4;
        TColor m_hourPointer = 0;
        TColor m_minutePointer = 0;
        TColor m_secondPointer = 0xFF;
        // Both shadows start from the system colour; a style with a row replaces them with its
        // fixed Shadow, and only Reset or a setter brings this one back.
        TColor m_hourPointerShadow = clWatchShadow;
        TColor m_minutePointerShadow = clWatchShadow;
        Byte m_hourPointerSize = 4;
        Byte m_minutePointerSize = 3;
        Byte m_secondPointerSize = 1;
        TPointerStyle m_pointerStyle = psLine;
        TColor m_hourColor = 0;
        Byte m_hourMarkLength = 0;
        Byte m_hourMarkWidth = 1;
        THourMarkStyle m_hourMarkStyle = hmsLine;
        TColor m_minuteColor = 0x808080;
        Byte m_minuteMarkLength = 0;
        Byte m_minuteMarkWidth = 1;
        TTickMarks m_tickMarks = tmAll;
        TColor m_ampmColor = 0xFFFFFF;
        TAMPMFrame m_ampmFrame = apRect;
        Byte m_centerPointSize = 4;
        TColor m_centerPointColor = 0;
        TColor m_centerPointBorderColor = clNone;
        TColor m_centerPointOuterBorderColor = clNone;
    };
    // Assign copies this as a whole, so a plain property added to TValues is covered by Assign and
    // Reset without further code. A field placed outside it, like FAMPMBorderColor, needs its own
    // line in Assign.
    TValues m_v;
    // Never null after construction. Like the fonts below, it is declared after OnChange and so is
    // destroyed before it.
    std::unique_ptr<TPicture> m_picture = std::make_unique<TPicture>();
    std::unique_ptr<TFont> m_hourFont = std::make_unique<TFont>();
    std::unique_ptr<TFont> m_ampmFont = std::make_unique<TFont>();
};

// Holds plain values only, so unlike the appearance it has no inner events to forward and needs no
// destructor of its own.
class TWatchSettings : public TPersistent {
public:
    String ClassName() const override { return u"TWatchSettings"; }
    // Second and TimeOffset copied, Auto through its setter.
    void Assign(TPersistent* Source) override;

    // Shows the running current time.
    bool Auto() const { return m_auto; }
    // Also the last step of Assign, where it raises the event for the whole copy.
    void SetAuto(bool V) { Set(m_auto, V); }
    // Draws the second hand while Auto.
    bool Second() const { return m_second; }
    void SetSecond(bool V) { Set(m_second, V); }
    // Minutes added to the current time while Auto.
    Integer TimeOffset() const { return m_timeOffset; }
    // Any Integer is kept, negative ones included; nothing is wrapped to an hour or a day here.
    void SetTimeOffset(Integer V) { Set(m_timeOffset, V); }

    // Stays in place during Assign, unlike the appearance's handler, and is not taken over from
    // the source.
    TNotifyEvent OnChange;

private:
    // Follows the same rule as the appearance's Set: an equal value is silent, and a new one is
    // stored before the handler runs. Calling SetAuto(false) on new settings therefore does
    // nothing.
    template <typename T>
    void Set(T& Field, T Value)
    {
        if (Field == Value) return;
        Field = Value;
        if (OnChange) OnChange(this);
    }

    bool m_auto = false;
    // On by default, so switching Auto on is enough to get the second hand as well.
    bool m_second = true;
    Integer m_timeOffset = 0;
};

}  // namespace gw
