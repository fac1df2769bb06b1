#pragma once

#include "common/pel/PaperInfo.h"
#include "common/util/Export.h"

#include <boost/thread/mutex.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Corvane {
namespace HOST {

class PaperMgr;
typedef std::shared_ptr<PaperMgr> PaperMgrPtr;

// The printed paper: which sheet of which pad lies under a pen position, the
// description of a sheet by its name, and the names of virtual sheets. Nothing
// is stored; every answer is computed and belongs to the caller.
class CORVANE_EXPORT PaperMgr {
public:
    static PaperMgrPtr getInstance();
    virtual ~PaperMgr();
    PaperMgr(const PaperMgr&) = delete;
    PaperMgr& operator=(const PaperMgr&) = delete;

    // The printed sheet under a raw pen position (only x counts), or empty.
    PEL::PaperInfoPtr findPaperInfo(int x, int y) const;
    // The printed or virtual sheet of that name ("A 1".."D 60", "V n"), or empty.
    PEL::PaperInfoPtr findPaperInfo(const std::string& name) const;
    // "V " and the process-wide counter, which then advances.
    static std::string getNextVirtualId();

    // Number of the next virtual sheet; starts at 1 and is never reset.
    static std::atomic<uint32_t> s_vId;

private:
    PaperMgr();

    static PaperMgrPtr s_instance;
    static boost::mutex s_mutex;
};

// Point inequality by exact coordinates; drops a repeated pen position.
CORVANE_EXPORT bool operator!=(const PEL::Point& a, const PEL::Point& b);

}  // namespace HOST
}  // namespace Corvane
