// A locale of the C library, made for a test from the system's locale sources and set for the
// whole process while the object lives, as the display's toolkit sets the user's locale.
#pragma once

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

namespace gw::test {

class TScopedCLocale {
public:
    // Name: a locale of the system's sources, such as "tr_TR" (made with UTF-8 text).
    explicit TScopedCLocale(const std::string& Name) : m_before(std::setlocale(LC_ALL, nullptr))
    {
        m_dir = std::make_unique<ScratchDir>("c_locale_" + Name);
        const std::string full = Name + ".UTF-8";
        const std::string make =
            "localedef -i " + Name + " -f UTF-8 '" + (*m_dir / full).string() + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return;
        setenv("LOCPATH", m_dir->path().c_str(), 1);
        m_set = std::setlocale(LC_ALL, full.c_str()) != nullptr;
    }
    ~TScopedCLocale()
    {
        std::setlocale(LC_ALL, m_before.c_str());
        unsetenv("LOCPATH");
    }
    TScopedCLocale(const TScopedCLocale&) = delete;
    TScopedCLocale& operator=(const TScopedCLocale&) = delete;

    // False when the system has no sources to make the locale from (the test then skips).
    bool Set() const { return m_set; }

private:
    std::string m_before;
    std::unique_ptr<ScratchDir> m_dir;
    bool m_set = false;
};

}  // namespace gw::test
