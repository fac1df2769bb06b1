#pragma once

#include "common/util/Export.h"

#include <xercesc/framework/XMLFormatter.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <sys/types.h>

#include <string>
#include <vector>

namespace Corvane {
namespace HOST {

// An XML output file that is written whole or not at all. The bytes go to a
// new file in the target's folder; commit() syncs it and renames it over the
// target, then syncs the folder, so that a crash or a power cut at any moment
// leaves either the old file or the new one, complete. Until commit()
// succeeds the target is not touched, and a target that is not committed
// removes its new file.
//
// A target the user may not write (a read-only file) is refused, as writing
// it in place would be, although the rename could replace it.
//
// The file written takes the permissions of the file it replaces; a file
// that is new takes newFileMode less the process's umask (by default what
// any new file gets; 0600 keeps it its owner's alone from its first byte).
//
// The new file is named ".<target>.<process id>-<count>.tmp". A writer killed
// before its rename leaves it behind; the next target of the same name
// removes such files of writers that are no longer running.
//
// Failures are the XML library's file exceptions (XMLPlatformUtilsException),
// the same kind its own file target raises, as a Failure that also carries
// the system's errno: the constructor throws when the new file cannot be
// made, commit() when any write, sync, close or the rename failed.
class CORVANE_EXPORT AtomicFileTarget : public xercesc::XMLFormatTarget {
public:
    class CORVANE_EXPORT Failure : public xercesc::XMLPlatformUtilsException {
    public:
        Failure(const char* file, XMLFileLoc line, xercesc::XMLExcepts::Codes code,
                const XMLCh* text, int systemError);
        // The errno of the first system call that failed.
        int systemError() const;

    private:
        int m_systemError;
    };

    explicit AtomicFileTarget(const std::string& path, mode_t newFileMode = 0666);
    ~AtomicFileTarget() override;
    AtomicFileTarget(const AtomicFileTarget&) = delete;
    AtomicFileTarget& operator=(const AtomicFileTarget&) = delete;

    // Called by the serializer; a failure is kept for commit(), never thrown
    // through the library.
    void writeChars(const XMLByte* toWrite, XMLSize_t count,
                    xercesc::XMLFormatter* formatter) override;
    void flush() override;

    // A name under which a library that writes to a file name itself opens
    // the new file: it names this very file, whatever happens in the folder
    // meanwhile. Bytes written through it are synced and renamed by commit()
    // like those of writeChars; a writer that cannot report each failure
    // must check what it wrote before commit().
    std::string newFileName() const;

    void commit();

    // The system calls the target makes. Tests replace entries to make one
    // of them fail; everything else uses them as they are.
    struct SystemCalls {
        int (*openat)(int dirfd, const char* name, int flags, mode_t mode);
        ssize_t (*write)(int fd, const void* bytes, size_t count);
        int (*fsync)(int fd);
        int (*close)(int fd);
        int (*renameat)(int fromDir, const char* from, int toDir, const char* to);
        int (*faccessat)(int dirfd, const char* name, int mode, int flags);
    };
    static SystemCalls& systemCalls();
    static void restoreSystemCalls();

private:
    void open();
    void writeOut();
    void fail(const char* step);
    [[noreturn]] void raise(int code) const;
    void discard();

    std::string m_path;      // as the caller gave it, for the messages
    std::string m_name;      // the target's name within its folder
    std::string m_tempName;  // the new file's name within the same folder
    int m_dirFd;
    int m_fd;
    std::vector<XMLByte> m_buffer;
    int m_errno;  // first failure, 0 while all went well
    const char* m_failedStep;
    bool m_committed;
    mode_t m_mode;  // of the file replaced, or 0 for a new one
    mode_t m_newFileMode;
};

}  // namespace HOST
}  // namespace Corvane
