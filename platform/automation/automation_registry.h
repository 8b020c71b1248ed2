// The servers late binding reaches by program identifier (letter case ignored), as the system's
// class registry would hold them: "create" makes a new object, "get the running object" answers
// the one running. Servers are registered explicitly by the program's and the tests' main.
#pragma once

#include "platform/automation/variant.h"

#include <functional>
#include <map>

namespace gw {

struct TAutomationServer {
    // A new object; may raise.
    std::function<TVariant()> Create;
    // The running object, or an empty value when none runs; absent: the server never runs alone.
    std::function<TVariant()> GetActive;
};

void RegisterAutomationServer(const String& ProgId, TAutomationServer Server);
void UnregisterAutomationServer(const String& ProgId);

// EOleSysError "Invalid class string" when no server has the identifier.
TVariant CreateOleObject(const String& ProgId);
// EOleSysError "Operation unavailable" when none of that identifier runs.
TVariant GetActiveOleObject(const String& ProgId);

// Keeps the registrations for a scope and gives them back afterwards (a test that registers a
// fake or removes every server).
class TAutomationRegistryScope {
public:
    [[nodiscard]] TAutomationRegistryScope();
    ~TAutomationRegistryScope();
    TAutomationRegistryScope(const TAutomationRegistryScope&) = delete;
    TAutomationRegistryScope& operator=(const TAutomationRegistryScope&) = delete;
    // Removes every registration for the rest of the scope.
    void Clear();

private:
    std::map<String, TAutomationServer> m_saved;
};

}  // namespace gw
