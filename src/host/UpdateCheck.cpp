/*
 * Finds out which version an update server publishes. serverAddress() takes the address from the
 * environment or a settings file and normalises it, fetch() appends the description path and has
 * the XML parser load the result, and read() checks the document and fills an UpdateInfo. An empty
 * address carries "no check" from the first step to the second, and a failure on the way ends in
 * false with the caller's UpdateInfo unchanged.
 */
#include "host/UpdateCheck.h"

#include "common/util/Log.h"
#include "common/util/Platform.h"
#include "host/XmlParser.h"
#include "host/XmlText.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace Corvane {
namespace HOST {

using Corvane::UTIL::logTRACE;
using Corvane::UTIL::logWARNING;

const char* const UpdateCheck::C_DESCRIPTION_PATH = "/support/versions.xml";
const char* const UpdateCheck::C_SETTING_VARIABLE = "INKORA_UPDATE_SERVER";
const char* const UpdateCheck::C_SETTING_FILE = "inkora/update-server";

namespace {

const char* const C_BLANKS = " \t\r\n";

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(C_BLANKS);
    if (first == std::string::npos)
        return "";
    // A non-blank character exists here, so the second search cannot fail. For " ab\n" first is 1
    // and the last hit is 2, giving length 2 and "ab".
    return text.substr(first, text.find_last_not_of(C_BLANKS) - first + 1);
}

// The first line of a regular file, read up to a bound no address reaches;
// "" for anything else (a FIFO there would hold the update thread, and stop
// with it, until someone wrote to it).
std::string firstLineOf(const std::string& path)
{
    const int fd = UTIL::openRegularFile(path, O_RDONLY);
    if (fd < 0)
        return "";
    char text[4096];
    ssize_t n;
    // A signal can interrupt the read before any byte arrives; that is no failure, so it is tried
    // again.
    do {
        n = ::read(fd, text, sizeof text);
    } while (n < 0 && errno == EINTR);
    ::close(fd);
    // A failed read (-1) and an empty file (0) both give an empty string.
    const std::string read(text, n > 0 ? static_cast<size_t>(n) : 0);
    // Without a newline find() gives npos, and substr() then keeps all that was read.
    return read.substr(0, read.find('\n'));
}

std::string settingFromFile()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::string folder;
    // A variable that is set but empty counts as unset, for both folders.
    if (config && *config)
        folder = config;
    else if (home && *home)
        folder = std::string(home) + "/.config";
    else
        return "";
    return firstLineOf(folder + "/" + UpdateCheck::C_SETTING_FILE);
}

// Only text is lowered before comparing, so prefix must be given in lower case.
bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

// The one element of that name below parent, at any depth; null unless there
// is exactly one.
const xercesc::DOMElement* onlyElement(const xercesc::DOMElement* parent, const char* name)
{
    const xercesc::DOMNodeList* found = parent->getElementsByTagName(XmlText(name));
    // A duplicate counts as missing, so no caller has to choose between two.
    if (!found || found->getLength() != 1)
        return nullptr;
    return static_cast<const xercesc::DOMElement*>(found->item(0));
}

// As atoi reads it (leading blanks, a sign, digits up to the first other
// character, none giving 0), but a number beyond 32 bits is refused.
bool readNumber(const std::string& text, int32_t& value)
{
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    // Where long has 64 bits, 2147483648 converts without ERANGE and is caught by the comparison
    // with INT32_MAX; where it has 32, ERANGE catches it.
    if (errno == ERANGE || number < INT32_MIN || number > INT32_MAX)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

}  // namespace

std::string UpdateCheck::serverAddress()
{
    CORVANE_LOG(logTRACE) << "UpdateCheck::serverAddress( )";
    const char* variable = std::getenv(C_SETTING_VARIABLE);
    // A variable that is set, even to nothing, wins over the file, so setting it empty turns the
    // check off.
    std::string address = trimmed(variable ? variable : settingFromFile());
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    if (!address.empty() && !isWebAddress(address)) {
        CORVANE_LOG(logWARNING) << "UpdateCheck::serverAddress( ) - not an http or https address, "
                                   "no update check";
        return "";
    }
    return address;
}

bool UpdateCheck::isWebAddress(const std::string& text)
{
    size_t schemeEnd = 0;
    if (startsWithNoCase(text, "http://"))
        schemeEnd = 7;
    else if (startsWithNoCase(text, "https://"))
        schemeEnd = 8;
    else
        return false;
    if (text.size() == schemeEnd || text[schemeEnd] == '/')
        return false;  // no host
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and fall under the 0x20 test;
        // as unsigned they pass.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

bool UpdateCheck::fetch(const std::string& server, UpdateInfo& info)
{
    CORVANE_LOG(logTRACE) << "UpdateCheck::fetch( const std::string&, UpdateInfo& )";
    if (server.empty())
        return false;
    try {
        XmlParser parser;
        return read(parser.parseURI(server + C_DESCRIPTION_PATH), info);
    } catch (...) {
        // Whatever the library raises while fetching or parsing means no
        // description, like a failed fetch.
        CORVANE_LOG(logTRACE) << "UpdateCheck::fetch( ) - the XML library gave up";
        return false;
    }
}

bool UpdateCheck::read(const xercesc::DOMDocument* document, UpdateInfo& info)
{
    CORVANE_LOG(logTRACE) << "UpdateCheck::read( const DOMDocument*, UpdateInfo& )";
    const xercesc::DOMElement* root = document ? document->getDocumentElement() : nullptr;
    const xercesc::DOMElement* platform = root ? onlyElement(root, "macosx") : nullptr;
    if (!platform)
        return false;

    // The order matters: the first three texts are read as numbers and texts[3] as the path.
    static const char* const names[] = {"major", "minor", "update", "filepath"};
    std::string texts[4];
    for (int i = 0; i < 4; ++i) {
        const xercesc::DOMElement* element = onlyElement(platform, names[i]);
        if (!element)
            return false;
        texts[i] = XmlText::narrow(element->getTextContent());
        if (texts[i].empty())
            return false;
    }
    UpdateInfo found;
    found.path = trimmed(texts[3]);
    if (!readNumber(texts[0], found.major) || !readNumber(texts[1], found.minor) ||
        !readNumber(texts[2], found.update) || !isWebAddress(found.path))
        return false;
    // The result is built aside and copied only once every check has passed, so info is never half
    // filled.
    info = found;
    return true;
}

}  // namespace HOST
}  // namespace Corvane
