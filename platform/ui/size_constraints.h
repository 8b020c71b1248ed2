// TSizeConstraints: the smallest and largest size a control may take, by the program or the user.
#pragma once

#include "platform/graphics/geometry.h"
#include "platform/runtime/component.h"

namespace gw {

// 0 in a field means no limit that way. Every change fires OnChange, through which the owner
// brings its size within the new limits at once.
class TSizeConstraints : public TPersistent {
public:
    String ClassName() const override { return u"TSizeConstraints"; }
    // From another set of constraints; any other source is refused.
    void Assign(TPersistent* Source) override;

    Integer MinWidth() const { return m_minWidth; }
    void SetMinWidth(Integer Value) { Change(m_minWidth, Value); }
    Integer MinHeight() const { return m_minHeight; }
    void SetMinHeight(Integer Value) { Change(m_minHeight, Value); }
    Integer MaxWidth() const { return m_maxWidth; }
    void SetMaxWidth(Integer Value) { Change(m_maxWidth, Value); }
    Integer MaxHeight() const { return m_maxHeight; }
    void SetMaxHeight(Integer Value) { Change(m_maxHeight, Value); }

    // The size within the limits: first not above the largest, then not below the smallest.
    TSize Constrain(Integer Width, Integer Height) const;

    TNotifyEvent OnChange;

private:
    void Change(Integer& Field, Integer Value);

    Integer m_minWidth = 0;
    Integer m_minHeight = 0;
    Integer m_maxWidth = 0;
    Integer m_maxHeight = 0;
};

}  // namespace gw
