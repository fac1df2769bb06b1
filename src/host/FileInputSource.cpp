#include "host/FileInputSource.h"

#include "common/util/Log.h"
#include "common/util/Platform.h"
#include "host/AttributeBound.h"
#include "host/XmlText.h"

#include <xercesc/util/BinInputStream.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

using namespace xercesc;

namespace Corvane {
namespace HOST {

namespace {

const FileInputSource::SystemCalls C_SYSTEM_CALLS = {::read};

FileInputSource::SystemCalls s_calls = C_SYSTEM_CALLS;

class FileStream : public BinInputStream {
public:
    FileStream(int fd, const std::string& path)
        : m_fd(fd), m_path(path), m_pos(0), m_run(0), m_ended(false)
    {
    }
    ~FileStream() override { ::close(m_fd); }
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    XMLFilePos curPos() const override { return m_pos; }

    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override
    {
        for (;;) {
            if (m_ended)
                return 0;
            const ssize_t n = s_calls.read(m_fd, toFill, maxToRead);
            if (n >= 0) {
                m_pos += static_cast<XMLFilePos>(n);
                return bounded(toFill, static_cast<std::size_t>(n));
            }
            // Read as the end of the file: a document cut short does not parse.
            if (errno != EINTR)
                return 0;
        }
    }

    const XMLCh* getContentType() const override { return nullptr; }

private:
    // A chunk that takes the text past one of its bounds is dropped and ends
    // the bytes: what the parser has then is cut short and cannot parse.
    XMLSize_t bounded(const XMLByte* bytes, std::size_t n)
    {
        if (!withinTextRun(bytes, n))
            return end(FileInputSource::C_MAX_TEXT_RUN, "bytes without markup");
        if (!m_attributes.feed(bytes, n))
            return end(AttributeBound::C_MAX_ATTRIBUTES, "attributes on one element");
        return n;
    }

    XMLSize_t end(std::size_t limit, const char* what)
    {
        m_ended = true;
        CORVANE_LOG(UTIL::logWARNING) << "FileInputSource( ) - " << m_path << ": more than "
                                      << limit << " " << what << ", read no further";
        return 0;
    }

    // Counts the stretch since the last "<".
    bool withinTextRun(const XMLByte* bytes, std::size_t n)
    {
        const auto first = static_cast<const XMLByte*>(std::memchr(bytes, '<', n));
        const auto last = static_cast<const XMLByte*>(::memrchr(bytes, '<', n));
        // Stretches between two "<" of one chunk are shorter than the chunk.
        const std::size_t ended = m_run + (first ? static_cast<std::size_t>(first - bytes) : n);
        m_run = last ? n - 1 - static_cast<std::size_t>(last - bytes) : ended;
        return std::max(ended, m_run) <= FileInputSource::C_MAX_TEXT_RUN;
    }

    const int m_fd;
    const std::string m_path;
    XMLFilePos m_pos;
    std::size_t m_run;  // bytes since the last "<"
    AttributeBound m_attributes;
    bool m_ended;
};

}  // namespace

FileInputSource::SystemCalls& FileInputSource::systemCalls()
{
    return s_calls;
}

void FileInputSource::restoreSystemCalls()
{
    s_calls = C_SYSTEM_CALLS;
}

FileInputSource::FileInputSource(const std::string& path)
    : InputSource(XmlText(path).get()), m_path(path)
{
    CORVANE_LOG(UTIL::logTRACE) << "FileInputSource::FileInputSource( const std::string& )";
}

BinInputStream* FileInputSource::makeStream() const
{
    // Anything but a regular file is refused before it is read: a FIFO would
    // hold the reader, and the model lock with it, until someone wrote to it.
    const int fd = UTIL::openRegularFile(m_path, O_RDONLY);
    return fd < 0 ? nullptr : new FileStream(fd, m_path);
}

}  // namespace HOST
}  // namespace Corvane
