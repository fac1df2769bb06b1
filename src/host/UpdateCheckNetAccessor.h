#pragma once

#include "common/util/Export.h"

#include <xercesc/util/XMLNetAccessor.hpp>

#include <string>

namespace Corvane {
namespace HOST {

// The XML library's way onto the network, with limits it lacks of its own: a
// fetch over http or https that gives up after C_FETCH_LIMIT_SECONDS, also
// when the server never answers, that ends within a fraction of a second when
// its thread is asked to stop, and that refuses a body beyond C_MAX_BODY_BYTES.
class CORVANE_EXPORT UpdateCheckNetAccessor : public xercesc::XMLNetAccessor {
public:
    static constexpr long C_FETCH_LIMIT_SECONDS = 10;
    static constexpr size_t C_MAX_BODY_BYTES = 1024 * 1024;

    UpdateCheckNetAccessor();
    ~UpdateCheckNetAccessor() override;

    // Replaces the library's own accessor; the library deletes it when it
    // terminates. Call once the library is initialised.
    static void install();

    const XMLCh* getId() const override;
    xercesc::BinInputStream* makeNew(const xercesc::XMLURL& urlSource,
                                     const xercesc::XMLNetHTTPInfo* httpInfo = 0) override;

    // The body of a GET of url; false when the fetch failed, timed out, was
    // stopped, answered an HTTP error or sent too much.
    static bool fetch(const std::string& url, std::string& body);
};

}  // namespace HOST
}  // namespace Corvane
