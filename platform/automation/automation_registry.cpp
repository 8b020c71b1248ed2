// The program identifiers of the automation servers and the two ways to reach one.
#include "platform/automation/automation_registry.h"

#include "platform/automation/automation_object.h"
#include "platform/runtime/strings.h"

namespace gw {

namespace {

// Keeps one process-wide map from upper-cased program identifier to server, and creates objects or
// finds running ones through it. The map is built on first use, so registration works however
// early it is called. The scope class copies the whole map and later puts the copy back.
std::map<String, TAutomationServer>& Servers()
{
    static std::map<String, TAutomationServer> servers;
    return servers;
}

const TAutomationServer* Find(const String& ProgId)
{
    const auto it = Servers().find(UpperCase(ProgId));
    return it == Servers().end() ? nullptr : &it->second;
}

}  // namespace

void RegisterAutomationServer(const String& ProgId, TAutomationServer Server)
{
    Servers()[UpperCase(ProgId)] = std::move(Server);
}

void UnregisterAutomationServer(const String& ProgId) { Servers().erase(UpperCase(ProgId)); }

TVariant CreateOleObject(const String& ProgId)
{
    const TAutomationServer* server = Find(ProgId);
    // An entry registered without Create fails exactly like an unknown identifier.
    if (!server || !server->Create) throw EOleSysError(u"Invalid class string");
    return server->Create();
}

TVariant GetActiveOleObject(const String& ProgId)
{
    const TAutomationServer* server = Find(ProgId);
    if (!server) throw EOleSysError(u"Invalid class string");
    // A server without GetActive counts as not running, so it ends in the same error as one that
    // answers empty.
    TVariant running = server->GetActive ? server->GetActive() : TVariant();
    if (running.IsEmpty()) throw EOleSysError(u"Operation unavailable");
    return running;
}

TAutomationRegistryScope::TAutomationRegistryScope() : m_saved(Servers()) {}

// Replaces the whole map, so servers registered during the scope disappear and removed ones
// return.
TAutomationRegistryScope::~TAutomationRegistryScope() { Servers() = std::move(m_saved); }

void TAutomationRegistryScope::Clear() { Servers().clear(); }

}  // namespace gw
