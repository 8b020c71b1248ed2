// A scratch folder for one benchmark, removed afterwards.
#pragma once

#include "platform/runtime/unicode.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace gw::bench {

// Ties a folder under the system's temporary path to one object's lifetime: the constructor clears
// and creates it, Dir and File give paths in it as the library's String, and the destructor
// deletes it with its contents.
class TBenchDir {
public:
    explicit TBenchDir(const std::string& Name)
        : m_path(std::filesystem::temp_directory_path() / ("gw-bench-" + Name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~TBenchDir()
    {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TBenchDir(const TBenchDir&) = delete;
    TBenchDir& operator=(const TBenchDir&) = delete;

    String Dir() const { return Utf8ToString(m_path.string()); }
    String File(const std::string& Leaf) const { return Utf8ToString((m_path / Leaf).string()); }

private:
    std::filesystem::path m_path;
};

}  // namespace gw::bench
