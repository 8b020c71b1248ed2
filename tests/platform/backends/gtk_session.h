// A session of the program's windows on the GTK back end of a private Xvfb, for the display tests:
// the server started once per test program, the back end and the application made for the session
// and ended with it, xdotool run against the server and the loop pumped until a condition holds.
#pragma once

#include "platform/backends/gtk/gtk_backend.h"
#include "platform/ui/application.h"
#include "tests/platform/backends/x_session.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstring>
#include <functional>

namespace gw::test {

class TGtkSession {
public:
    // Whether Xvfb and xdotool are installed (tools/setup.sh installs them).
    static bool ToolsAvailable() { return ToolAvailable("Xvfb") && ToolAvailable("xdotool"); }

    TGtkSession()
    {
        if (!Server().Ok()) return;
        setenv("DISPLAY", Server().Display().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        ResetWindowSystem();
        m_display = std::make_unique<TGtkBackend>();
        InitializeUI();
        Application->OnException = [](TObject*, const Exception&) { throw; };
    }
    ~TGtkSession()
    {
        if (!m_display) return;
        FinalizeUI();
        ResetWindowSystem();
    }
    TGtkSession(const TGtkSession&) = delete;
    TGtkSession& operator=(const TGtkSession&) = delete;

    // False when the server did not start.
    bool Ok() const { return m_display != nullptr; }

    void Xdotool(std::vector<std::string> Args)
    {
        Args.insert(Args.begin(), "xdotool");
        EXPECT_EQ(RunTool(Args, Server().Display()), 0) << Args[1];
    }

    // Handles messages until Done says so; false when it did not within Seconds.
    bool Until(const std::function<bool()>& Done, int Seconds = 10)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds);
        for (;;) {
            Application->ProcessMessages();
            if (Done()) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            m_display->WaitForEvents(std::min<Cardinal>(NextTimerDue(), 50));
        }
    }

    // Whether the display's focus is on the top-level window of that title.
    static bool WindowIsActive(const char* Title)
    {
        GList* all = gtk_window_list_toplevels();
        bool active = false;
        for (GList* l = all; l; l = l->next) {
            const char* t = gtk_window_get_title(GTK_WINDOW(l->data));
            if (t && std::strcmp(t, Title) == 0) active = gtk_window_is_active(GTK_WINDOW(l->data));
        }
        g_list_free(all);
        return active;
    }

    // Handles messages for a while, as the display catches up.
    void Settle(int Milliseconds = 500)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(Milliseconds);
        while (std::chrono::steady_clock::now() < end) {
            Application->ProcessMessages();
            m_display->WaitForEvents(20);
        }
    }

private:
    // One server for the program: GTK opens its display once per process.
    static TXvfb& Server()
    {
        static TXvfb server;
        return server;
    }

    std::unique_ptr<TGtkBackend> m_display;
};

}  // namespace gw::test
