// Writing a file whole or not at all: every writer of configuration files goes through here.
#pragma once

#include "platform/runtime/types.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// Writes Bytes to a new file beside FileName, flushes it to the disk and renames it over
// FileName. On any failure the temporary file is removed, FileName keeps its old contents,
// and EFCreateError "Cannot create file \"<name>\". <reason>" (a new file cannot be made there)
// or EWriteError "Cannot write file \"<name>\". <reason>" is raised: also when the existing file
// may not be written or is no regular file (refused as a write to it would be), when its
// folder takes no new files (which saving needs), and when the file-size limit is exceeded.
// A symbolic link is saved through: its target gets the contents, the link stays. The new file is
// the user's alone until it is whole; it then takes the existing file's permissions, and its owner
// and group where the process may give them (a group it may not give gets the others' rights
// only), or for a new file the permissions a plain create gives (0666 less the umask).
void WriteFileAtomic(const String& FileName, std::string_view Bytes);

// As WriteFileAtomic, for a file that belongs inside the folder Within: when the file, followed
// through its links and the links among its folders, would land outside Within, or Within is
// itself a link, nothing is written and EWriteError "Cannot write file \"<name>\". It leads to
// \"<target>\", outside the folder \"<Within>\"" is raised. Links that stay inside are saved
// through as ever.
void WriteFileAtomicWithin(const String& Within, const String& FileName, std::string_view Bytes);

// Puts a second name of the file Source in FileName's place (a hard link), replacing what is
// there, bound to the folder Within as WriteFileAtomicWithin binds it and refused as it refuses
// (a target that may not be written, a folder that takes no new files, a file system without
// such names): a file too large to copy is kept so, and goes on holding the old contents when a
// write puts a new file in Source's place.
void LinkFileAtomicWithin(const String& Within, const String& Source, const String& FileName);

// Files that belong together (a page and its pictures) written all or none: Stage writes each
// whole beside its place, with the checks and errors of WriteFileAtomic, and Commit renames them
// over their places in the order staged. Until Commit every file there stays as it was, also when
// one cannot be staged; what was staged and not committed is removed when this goes. (Only a
// rename that fails in Commit, which a file written beside its place hardly meets, leaves the
// files before it in place.)
class TStagedFiles {
public:
    TStagedFiles() = default;
    TStagedFiles(const TStagedFiles&) = delete;
    TStagedFiles& operator=(const TStagedFiles&) = delete;
    ~TStagedFiles();

    void Stage(const String& FileName, std::string_view Bytes);
    // As Stage, for a file bound to the folder Within as WriteFileAtomicWithin binds it.
    void StageWithin(const String& Within, const String& FileName, std::string_view Bytes);
    void Commit();
    // Removes what was staged and not committed; the files there stay as they were.
    void Discard();

private:
    struct TStaged {
        String FileName;
        std::string Temp;
        std::string Target;
    };
    void Add(const String* Within, const String& FileName, std::string_view Bytes);
    std::vector<TStaged> m_files;
};

// For tests: the next writes fail as if the disk were full once FailAfterBytes bytes were
// written (-1 turns the fault off).
void SetAtomicWriteFaultForTesting(Int64 FailAfterBytes);

// For tests: Probe is called with the name of each file written beside its place once its
// contents are written, before it takes its final permissions and its place (an empty function
// turns it off). What Probe throws fails the write.
void SetAtomicWriteProbeForTesting(std::function<void(const std::string& TempName)> Probe);

}  // namespace gw
