#pragma once

#include "zerOdori/scenes/CorvaneScene.h"

#include "common/pel/MetadataItem.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace Ui {
class MetaDataScene;
}

namespace Corvane {
namespace HCI {

class EditorRibbon;
namespace Platform {
class SceneTimer;
}

// The metadata form (scene 11, "MetaDataScene"): the session's title, date,
// author, company and attendees, and the notes of the sheet the embedded
// ribbon shows. What it relies on and promises:
// - Loading: the fields are loaded from the model once (at set-up, by the
//   0.9 s timer's first tick) and again at the first tick after each apply;
//   while loaded, ticks change no field, so an edit stays.
// - The notes field belongs to the sheet the ribbon shows: when the ribbon
//   steps, every field is kept as an apply writes it (the notes into the
//   sheet they were typed for), without the reload, and the notes field shows
//   the notes of the sheet shown now (empty when it has none).
// - Applying writes each field into the model's item of its key in place, the
//   notes into the sheet shown; an item that does not exist is never created.
//   An apply (or a step) that changed an item marks the session changed, so
//   the change is offered for saving like any other; one that changed nothing
//   does not.
// - Text typed into a field and not applied yet (hasPendingEdits) is an
//   unsaved change of the session: the window controller has it kept
//   (applyPendingEdits, as a step keeps it) before a save, the save offer, a
//   quit or a page switch, so it is never dropped unasked.
// - Texts go into the model as UTF-8 and are shown from UTF-8. No field takes
//   more than a session file holds of one text (TextByteLimit): an edit that
//   would go beyond is refused whole, with a message.
// - No session or no sheet: nothing is loaded or written, nothing reported.
// Main thread only.
class MetaDataScene : public CorvaneScene {
    Q_OBJECT
public:
    MetaDataScene(const QString& resourceName, WindowController* windowController);
    ~MetaDataScene() override;

    void setupScene() override;
    void updateScene() override;
    void updateMetaData();
    bool hasPendingEdits() const override;
    void applyPendingEdits() override;

    bool isLoaded() const;
    EditorRibbon* ribbon() const;
    Platform::SceneTimer* timer() const;
    // The sheet whose notes the form shows; empty when it shows none.
    const QString& notesWorksheetId() const;

public slots:
    void applyMetaData();

protected:
    QWidget* createView() override;
    void tearDownOwn() override;

private:
    void limitFields();
    void followRibbon();
    // Shows the sheet's notes, or none when it has no notes item.
    void loadNotes(const QString& worksheetId);
    // Writes every field into its item of the open session, the notes into
    // the sheet they show, and marks the session changed when an item
    // changed; the fields then hold no pending edit.
    void writeFields();
    // The message that a field cannot take that much text.
    void tellTooLong(const char* labelKey);
    // The item of the key in the map, or null.
    static PEL::MetadataItemPtr itemOf(const PEL::MetadataPtr& metadata, const char* key);
    // The notes item of the sheet, or null.
    static PEL::MetadataItemPtr notesOf(const QString& worksheetId);
    // True when the item holds another text; false without an item.
    static bool differs(const PEL::MetadataItemPtr& item, const QString& text);
    // Writes the text into the item when it differs; true when it did.
    static bool write(const PEL::MetadataItemPtr& item, const QString& text);

    std::unique_ptr<Ui::MetaDataScene> m_ui;
    QPointer<EditorRibbon> m_ribbon;
    Platform::SceneTimer* m_timer = nullptr;
    bool m_updated = false;
    QString m_notesWorksheetId;
};

}  // namespace HCI
}  // namespace Corvane
