#include "host/FileInputSource.h"

#include "common/util/Log.h"
#include "common/util/Platform.h"
#include "host/XmlText.h"

#include <xercesc/util/BinInputStream.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

using namespace xercesc;

namespace Corvane {
namespace HOST {

namespace {

class FileStream : public BinInputStream {
public:
    explicit FileStream(int fd) : m_fd(fd), m_pos(0) {}
    ~FileStream() override { ::close(m_fd); }
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    XMLFilePos curPos() const override { return m_pos; }

    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override
    {
        for (;;) {
            const ssize_t n = ::read(m_fd, toFill, maxToRead);
            if (n >= 0) {
                m_pos += static_cast<XMLFilePos>(n);
                return static_cast<XMLSize_t>(n);
            }
            // Read as the end of the file: a document cut short does not parse.
            if (errno != EINTR)
                return 0;
        }
    }

    const XMLCh* getContentType() const override { return nullptr; }

private:
    const int m_fd;
    XMLFilePos m_pos;
};

}  // namespace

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
    return fd < 0 ? nullptr : new FileStream(fd);
}

}  // namespace HOST
}  // namespace Corvane
