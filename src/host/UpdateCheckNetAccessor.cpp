/*
 * Gives Xerces its network access through libcurl, with limits on time, size, redirects and
 * protocols. After install(), a parser that opens an http or https URL reaches makeNew(), which
 * has fetch() download the whole body into memory and hands it back as a stream. The transfer runs
 * on curl's multi interface, in short waits, so that a thread asked to stop need not sit out the
 * full time limit. Failures reach Xerces as a NetAccessorException.
 */
#include "host/UpdateCheckNetAccessor.h"

#include "common/util/Log.h"

#include <boost/thread/thread.hpp>

#include <curl/curl.h>
#include <xercesc/util/BinMemInputStream.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLURL.hpp>
#include <xercesc/util/XMLUniDefs.hpp>

#include <memory>

namespace Corvane {
namespace HOST {

using Corvane::UTIL::logTRACE;

namespace {

const XMLCh C_ACCESSOR_ID[] = {xercesc::chLatin_C, xercesc::chLatin_o, xercesc::chLatin_r,
                               xercesc::chLatin_v, xercesc::chLatin_a, xercesc::chLatin_n,
                               xercesc::chLatin_e, xercesc::chNull};

// How often a running fetch looks whether its thread is asked to stop.
const int C_POLL_MS = 100;

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
typedef std::unique_ptr<CURL, EasyDeleter> EasyPtr;
typedef std::unique_ptr<CURLM, MultiDeleter> MultiPtr;

struct Body {
    std::string bytes;
    bool tooLong = false;
};

// Called by curl for each piece that arrives, possibly many times per transfer. Any return value
// other than n makes curl abort. The size is tested before appending, so bytes never grows past
// the limit, while a body of exactly the limit is accepted.
size_t appendBody(char* data, size_t size, size_t count, void* context)
{
    Body& body = *static_cast<Body*>(context);
    const size_t n = size * count;
    if (body.bytes.size() + n > UpdateCheckNetAccessor::C_MAX_BODY_BYTES) {
        body.tooLong = true;
        return 0;  // ends the transfer with an error
    }
    body.bytes.append(data, n);
    return n;
}

// Stops at the first option curl does not accept, so no transfer runs with a limit missing. Curl
// copies the URL but keeps the pointer to body, which must therefore outlive the transfer.
// FAILONERROR turns a status of 400 or above into a failure, so an error page is not taken for the
// document. NOSIGNAL keeps curl's timeouts from using signals, which matters in a threaded
// program.
bool configure(CURL* easy, const std::string& url, Body& body)
{
    return curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_TIMEOUT, UpdateCheckNetAccessor::C_FETCH_LIMIT_SECONDS) ==
               CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &appendBody) == CURLE_OK &&
           curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body) == CURLE_OK;
}

// Runs the transfer to its end, looking every C_POLL_MS whether the thread
// is asked to stop (the update thread is, when the host stops).
bool perform(CURLM* multi)
{
    int running = 1;
    while (running) {
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            return false;
        // Leaves at once when the transfer is over, rather than waiting in one more poll.
        if (!running)
            break;
        // This only reads the flag and does not throw, so fetch() still detaches the handle in the
        // usual way.
        if (boost::this_thread::interruption_requested())
            return false;
        // Returns early when the socket has something to do; C_POLL_MS is just the longest wait.
        if (curl_multi_poll(multi, nullptr, 0, C_POLL_MS, nullptr) != CURLM_OK)
            return false;
    }
    int queued = 0;
    // CURLM_OK above says only that the multi handle worked. Whether the transfer succeeded stands
    // in this message, which must be read before the easy handle is removed.
    const CURLMsg* done = curl_multi_info_read(multi, &queued);
    return done && done->msg == CURLMSG_DONE && done->data.result == CURLE_OK;
}

}  // namespace

UpdateCheckNetAccessor::UpdateCheckNetAccessor()
{
    CORVANE_LOG(logTRACE) << "UpdateCheckNetAccessor::UpdateCheckNetAccessor( )";
    // Curl counts these calls, so each accessor's constructor is matched by the cleanup in its
    // destructor.
    curl_global_init(CURL_GLOBAL_ALL);
}

UpdateCheckNetAccessor::~UpdateCheckNetAccessor()
{
    CORVANE_LOG(logTRACE) << "UpdateCheckNetAccessor::~UpdateCheckNetAccessor( )";
    curl_global_cleanup();
}

void UpdateCheckNetAccessor::install()
{
    CORVANE_LOG(logTRACE) << "UpdateCheckNetAccessor::install( )";
    // Xerces must already be initialised, since its initialisation sets this pointer itself, and
    // no parser may be using the old accessor. Xerces owns the new one and deletes it on
    // termination.
    delete xercesc::XMLPlatformUtils::fgNetAccessor;
    xercesc::XMLPlatformUtils::fgNetAccessor = new UpdateCheckNetAccessor();
}

const XMLCh* UpdateCheckNetAccessor::getId() const
{
    return C_ACCESSOR_ID;
}

bool UpdateCheckNetAccessor::fetch(const std::string& url, std::string& body)
{
    CORVANE_LOG(logTRACE) << "UpdateCheckNetAccessor::fetch( const std::string&, std::string& )";
    EasyPtr easy(curl_easy_init());
    MultiPtr multi(curl_multi_init());
    Body received;
    if (!easy || !multi || !configure(easy.get(), url, received))
        return false;
    if (curl_multi_add_handle(multi.get(), easy.get()) != CURLM_OK)
        return false;
    const bool done = perform(multi.get());
    // Detached on success and failure alike, because both handles are destroyed on return and must
    // no longer be linked.
    curl_multi_remove_handle(multi.get(), easy.get());
    if (!done || received.tooLong)
        return false;
    // body changes only on success.
    body.swap(received.bytes);
    return true;
}

xercesc::BinInputStream* UpdateCheckNetAccessor::makeNew(const xercesc::XMLURL& urlSource,
                                                         const xercesc::XMLNetHTTPInfo* httpInfo)
{
    CORVANE_LOG(logTRACE)
        << "UpdateCheckNetAccessor::makeNew( const XMLURL&, const XMLNetHTTPInfo* )";
    const xercesc::XMLURL::Protocols protocol = urlSource.getProtocol();
    // No httpInfo means an ordinary GET; other methods are refused, as fetch() has no way to send
    // them.
    const bool plainGet = !httpInfo || httpInfo->fHTTPMethod == xercesc::XMLNetHTTPInfo::GET;
    char* url = xercesc::XMLString::transcode(urlSource.getURLText());
    const std::string text = url ? url : "";
    xercesc::XMLString::release(&url);

    std::string body;
    // fetch() stands last, so a refused protocol or method causes no network traffic.
    if ((protocol != xercesc::XMLURL::HTTP && protocol != xercesc::XMLURL::HTTPS) || !plainGet ||
        !fetch(text, body))
        ThrowXML1(xercesc::NetAccessorException, xercesc::XMLExcepts::NetAcc_ReadSocket,
                  urlSource.getURLText());
    // The stream needs its own copy, since body is gone when this method returns. The caller owns
    // the stream.
    return new xercesc::BinMemInputStream(reinterpret_cast<const XMLByte*>(body.data()),
                                          body.size(), xercesc::BinMemInputStream::BufOpt_Copy);
}

}  // namespace HOST
}  // namespace Corvane
