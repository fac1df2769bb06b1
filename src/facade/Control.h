#pragma once

#include "host/Host.h"

#include "common/util/Export.h"
#include "common/util/Log.h"

#include <boost/thread/mutex.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Corvane {
namespace FACADE {

class Control;
typedef std::shared_ptr<Control> ControlPtr;

// The application's commands, each passed on at once to the host on the
// caller's thread; nothing is queued and nothing is checked here.
class CORVANE_EXPORT Control {
public:
    static ControlPtr getInstance();
    virtual ~Control();

    // The file commands answer nothing; Model::getLastFileResult() tells how
    // the last of them ended (the session's unsaved-changes flag cannot: new
    // ink sets it again right after a save that worked).
    void actionNewSession();
    void actionSaveFile(std::string filename);
    void actionLoadFile(std::string filename);
    void actionImportFile(std::string filename);
    void actionExportPDF(std::string filename);
    // The session written to the file as a save does, its path name and flags
    // left as they are (a copy kept aside, such as a recovery copy; a new
    // file is its owner's alone).
    void actionSaveCopy(std::string filename);
    // Such a copy opened as the session it was made of: its file is
    // sessionFilename (empty: none of its own yet), and it counts as unsaved.
    void actionLoadCopy(std::string filename, std::string sessionFilename);

    void actionClearPairedPens();
    void actionInitiateEnquiry();
    void actionResetPenState(const PEL::PenId& penId);
    void actionUnpairPen(const PEL::PenId& penId);
    void actionDisconnectPen(const PEL::PenId& penId);
    void actionIdentifyPen(const PEL::PenId& penId);
    void actionSetReportingLevel(UTIL::TLogLevel level);

    void actionDeselect();
    void actionDeselect(const PEL::FolderId& folderId);
    void actionDeselect(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId);
    PEL::MarkPtr actionSelect(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId,
                              const PEL::Point& point, uint32_t flags);
    PEL::MarkSeqPtr actionSelect(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId,
                                 const PEL::BoundingBox& box, uint32_t flags);
    PEL::WorksheetId actionAddSheet(const PEL::FolderId& folderId);
    bool actionDeleteSheet(const PEL::FolderId& folderId, const PEL::WorksheetId& worksheetId);

    void actionSetCaptureMode(bool on);
    void actionResetCaptureAlarm();

    void actionUndo();
    void actionRedo();
    void actionSetUndo();
    void actionResetUndo();

private:
    Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    static ControlPtr s_instance;
    static boost::mutex m_mutex;
};

}  // namespace FACADE
}  // namespace Corvane
