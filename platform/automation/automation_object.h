// Objects reached by late binding: members found by name without regard to letter case, read,
// called with positional and named arguments, or set. TAutomationObject is the base of the
// stand-in servers: each names its members once, in a table.
#pragma once

#include "platform/automation/variant.h"

#include <functional>
#include <map>
#include <memory>

namespace gw {

// What a server reports: an unknown member, a failing call, a file it cannot use.
GW_AUTOMATION_ERROR(EOleError)
// What the system reports: no server of that identifier, none running.
GW_AUTOMATION_ERROR(EOleSysError)

// Reading a member and calling it are one request, as late binding makes them.
enum class TInvokeKind : uint8_t { ikGet, ikPut };

class IAutomationObject {
public:
    virtual ~IAutomationObject() = default;
    // The default member has the empty name. A put passes the value as the last positional
    // argument.
    virtual TVariant Invoke(const String& Name, TInvokeKind Kind, const TArgs& Args) = 0;
};

class TAutomationObject : public IAutomationObject, public std::enable_shared_from_this<TAutomationObject> {
public:
    TVariant Invoke(const String& Name, TInvokeKind Kind, const TArgs& Args) override;

protected:
    using TGetter = std::function<TVariant(const TArgs&)>;
    using TSetter = std::function<void(const TVariant&)>;
    // Called by a descendant's constructor, once per member.
    void Member(const String& Name, TGetter Get, TSetter Put = nullptr);
    // This object as a value (it must be owned by a shared_ptr).
    TVariant Self() { return TVariant(std::static_pointer_cast<IAutomationObject>(shared_from_this())); }

private:
    struct TMember {
        TGetter Get;
        TSetter Put;
    };
    std::map<String, TMember> m_members;  // keyed by the upper-case name
};

// A required argument: raises EOleError "Parameter not optional" naming the member when absent.
const TVariant& RequiredArg(const TArgs& Args, std::size_t Index, const String& Name, const String& Member);

}  // namespace gw
