// TSizeConstraints: limits of a control's size.
#include "platform/ui/size_constraints.h"

#include <algorithm>

namespace gw {

// Keeps four limits and tells the owner through OnChange: Assign copies all four and then fires
// once, Change only when the stored value differs.
void TSizeConstraints::Assign(TPersistent* Source)
{
    auto* other = dynamic_cast<TSizeConstraints*>(Source);
    if (!other) return TPersistent::Assign(Source);
    m_minWidth = other->m_minWidth;
    m_minHeight = other->m_minHeight;
    m_maxWidth = other->m_maxWidth;
    m_maxHeight = other->m_maxHeight;
    if (OnChange) OnChange(this);
}

void TSizeConstraints::Change(Integer& Field, Integer Value)
{
    // A negative limit becomes 0, no limit.
    Value = std::max(0, Value);
    if (Field == Value) return;
    Field = Value;
    if (OnChange) OnChange(this);
}

TSize TSizeConstraints::Constrain(Integer Width, Integer Height) const
{
    if (m_maxWidth > 0) Width = std::min(Width, m_maxWidth);
    if (m_maxHeight > 0) Height = std::min(Height, m_maxHeight);
    // Applied last, the minimum wins: width 50 with maximum 100 and minimum 120 gives 120.
    if (m_minWidth > 0) Width = std::max(Width, m_minWidth);
    if (m_minHeight > 0) Height = std::max(Height, m_minHeight);
    return {Width, Height};
}

}  // namespace gw
