// Late-bound objects: the member table of the stand-in servers.
#include "platform/automation/automation_object.h"

#include "platform/runtime/strings.h"

namespace gw {

// Answers late-bound requests from a table of getters and setters that a descendant fills in.
// Names are upper-cased both when stored and when looked up, which is what makes letter case
// irrelevant. A missing getter or setter is what makes a member write-only or read-only.
void TAutomationObject::Member(const String& Name, TGetter Get, TSetter Put)
{
    m_members[UpperCase(Name)] = TMember{std::move(Get), std::move(Put)};
}

TVariant TAutomationObject::Invoke(const String& Name, TInvokeKind Kind, const TArgs& Args)
{
    const auto it = m_members.find(UpperCase(Name));
    if (it == m_members.end()) throw EOleError(u"Unknown name: " + Name);
    if (Kind == TInvokeKind::ikPut) {
        if (!it->second.Put) throw EOleError(u"Property " + Name + u" is read-only");
        it->second.Put(Args.Arg(0));
        return TVariant();
    }
    if (!it->second.Get) throw EOleError(u"Property " + Name + u" is write-only");
    return it->second.Get(Args);
}

const TVariant& RequiredArg(const TArgs& Args, std::size_t Index, const String& Name, const String& Member)
{
    // Has is asked first because Arg answers an empty value for an absent argument, just as for
    // one passed empty.
    if (!Args.Has(Index, Name)) throw EOleError(u"Parameter not optional: " + Member + u"." + Name);
    return Args.Arg(Index, Name);
}

}  // namespace gw
