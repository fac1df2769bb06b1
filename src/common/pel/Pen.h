#pragma once

#include "common/pel/PenConfig.h"
#include "common/pel/PenLastMark.h"
#include "common/pel/PenState.h"
#include "common/pel/Types.h"
#include "common/util/Export.h"

#include <atomic>
#include <ctime>
#include <map>
#include <memory>

namespace Corvane {
namespace PEL {

// A pen that wrote in the session: its id, last event time, and its
// configuration, link state and open-stroke record. The worker replaces these
// by plain setters while the main thread reads them, so the pointers are
// loaded and stored atomically.
class CORVANE_EXPORT Pen {
public:
    // With C_PENID_INVALID.
    Pen();
    explicit Pen(const PenId& id);
    virtual ~Pen();

    const PenId& getId() const;
    std::time_t getLastEventTime() const;
    void setLastEventTime(std::time_t time);
    PenConfigPtr getPenConfig() const;
    void setPenConfig(const PenConfigPtr& config);
    PenStatePtr getPenState() const;
    void setPenState(const PenStatePtr& state);
    PenLastMarkPtr getPenLastMark() const;
    void setPenLastMark(const PenLastMarkPtr& record);

private:
    const PenId m_id;
    std::atomic<std::time_t> m_lastEventTime;
    PenConfigPtr m_penConfig;
    PenStatePtr m_penState;
    PenLastMarkPtr m_penLastMark;
};

typedef std::shared_ptr<Pen> PenPtr;
typedef std::map<PenId, PenPtr> PenMap;
typedef std::shared_ptr<PenMap> PenMapPtr;

}  // namespace PEL
}  // namespace Corvane
