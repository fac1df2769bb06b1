#pragma once

#include "host/Host.h"

#include "common/util/Export.h"

#include <boost/thread/mutex.hpp>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace Corvane {
namespace FACADE {

class Model;
typedef std::shared_ptr<Model> ModelPtr;

// The application's queries, passed on at once to the host, and the clipboard
// of marks. The sheet queries always ask about the session's one folder.
class CORVANE_EXPORT Model {
public:
    static ModelPtr getInstance();
    virtual ~Model();

    // The member itself: a caller that keeps the current list copies the pointer.
    PEL::MarkSeqPtr& getClipboard();
    // Shares the caller's list; it is not copied.
    void setClipboard(const PEL::MarkSeqPtr& clipboard);

    std::string getUpdateURL(bool* found, int* major, int* minor, int* update);

    HOST::WorksheetIdSeqPtr getWorksheetIdsByPad();
    HOST::WorksheetIdSeqPtr getWorksheetIdsByLastEvent();
    time_t getLastEventTime(const PEL::WorksheetId& worksheetId);
    PEL::SessionPtr getSession();
    PEL::WorksheetPtr getWorksheet(const PEL::WorksheetId& worksheetId);
    PEL::MarkSeqPtr getMarks(const PEL::WorksheetId& worksheetId, const PEL::PenId& penId);

    HOST::PenIdSetPtr getPairedPenIds();
    PEL::PenPtr getPairedPen(const PEL::PenId& penId);
    bool isDongleConnected() const;
    bool getDongleInfo(uint16_t* hwVersion, uint16_t* swVersion, uint32_t* code, uint8_t* id);
    bool getCaptureAlarm() const;

    bool canUndo();
    bool canRedo();

    // How the last file command of Control ended, and why it failed.
    HOST::FileResult getLastFileResult();

private:
    Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    PEL::MarkSeqPtr m_clipboard;

    static ModelPtr s_instance;
    static boost::mutex s_mutex;
};

}  // namespace FACADE
}  // namespace Corvane
