/*
 * Moves text between the form's fields and the metadata items of the session model.
 * updateMetaData() loads, called by the tick while m_updated is false; writeFields() stores, and
 * is reached from the button, a ribbon step and applyPendingEdits(). m_notesWorksheetId remembers
 * which sheet the notes field was loaded from, so the notes go back there even when the ribbon has
 * already moved on. C_SESSION_FIELDS drives the limits, labels, loading, writing and the pending
 * check, so a field added there takes part in all of them.
 */
#include "zerOdori/metadata/MetaDataScene.h"

#include "ui_MetaDataScene.h"

#include "zerOdori/app/WindowController.h"
#include "zerOdori/editor/EditorRibbon.h"
#include "zerOdori/metadata/BoundedLineEdit.h"
#include "zerOdori/metadata/BoundedTextEdit.h"
#include "zerOdori/metadata/TextByteLimit.h"
#include "zerOdori/platform/MessageBoxes.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/platform/Texts.h"
#include "zerOdori/scenes/SceneIds.h"
#include "zerOdori/widgets/TextConversions.h"

#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "facade/Model.h"

#include <QTextDocument>

namespace Corvane {
namespace HCI {

namespace {

const int C_FORM_TICK_MS = 900;
const char* const C_NOTES_KEY = "META-NOTES";

// The session's fields by their metadata key, in loading order, with their
// labels and the labels' text keys.
struct SessionField {
    // A pointer to a member, so the table can be a constant that exists without a form;
    // `(*m_ui).*entry.field` picks the widget of one form.
    BoundedLineEdit* Ui::MetaDataScene::*field;
    const char* key;
    QLabel* Ui::MetaDataScene::*label;
    const char* labelKey;
};

const SessionField C_SESSION_FIELDS[] = {
    {&Ui::MetaDataScene::titleField, "META-TITLE", &Ui::MetaDataScene::titleLabel, "04001"},
    {&Ui::MetaDataScene::dateField, "META-DATE", &Ui::MetaDataScene::dateLabel, "04002"},
    {&Ui::MetaDataScene::authorField, "META-AUTHOR", &Ui::MetaDataScene::authorLabel, "04003"},
    {&Ui::MetaDataScene::companyField, "META-COMPANY", &Ui::MetaDataScene::companyLabel, "04004"},
    {&Ui::MetaDataScene::attendeesField, "META-ATTENDEES", &Ui::MetaDataScene::attendeesLabel,
     "04005"},
};
const char* const C_NOTES_LABEL_KEY = "04006";

QString shown(const PEL::MetadataItemPtr& item)
{
    // The size is passed along so that a zero byte inside the content does not end the text early.
    return QString::fromUtf8(item->getContent().c_str(),
                             static_cast<qsizetype>(item->getContent().size()));
}

}  // namespace

MetaDataScene::MetaDataScene(const QString& resourceName, WindowController* windowController)
    : CorvaneScene(resourceName, windowController), m_ui(std::make_unique<Ui::MetaDataScene>())
{
}

// Defined here and not in the header, where Ui::MetaDataScene is only declared: unique_ptr needs
// the complete type to delete it.
MetaDataScene::~MetaDataScene() = default;

QWidget* MetaDataScene::createView()
{
    auto* view = new QWidget;
    m_ui->setupUi(view);
    connect(m_ui->m_button, &QPushButton::clicked, this, &MetaDataScene::applyMetaData);
    limitFields();
    return view;
}

// Every field holds what a session file holds of it, and no more: a longer
// text would be saved, and the file then refused on open.
void MetaDataScene::limitFields()
{
    const std::size_t limit = TextByteLimit::C_MAX_BYTES;
    for (const SessionField& entry : C_SESSION_FIELDS) {
        BoundedLineEdit* field = (*m_ui).*entry.field;
        field->setByteLimit(limit);
        const char* labelKey = entry.labelKey;
        // Queued, so the message comes up from the event loop once the field's handler has
        // returned, not in the middle of the edit. The key is copied into the lambda, which
        // outlives the loop variable.
        connect(
            field, &BoundedLineEdit::refused, this, [this, labelKey] { tellTooLong(labelKey); },
            Qt::QueuedConnection);
    }
    m_ui->notesField->setByteLimit(limit);
    connect(
        m_ui->notesField, &BoundedTextEdit::refused, this,
        [this] { tellTooLong(C_NOTES_LABEL_KEY); }, Qt::QueuedConnection);
}

void MetaDataScene::tellTooLong(const char* labelKey)
{
    // A queued refusal can arrive after the scene was torn down, when there is no form left to
    // show a message for.
    if (isTornDown()) {
        return;
    }
    Platform::MessageBoxes::ask(
        view()->window(), Platform::MessageBoxes::Warning,
        Platform::Texts::text("04008").arg(Platform::Texts::text(labelKey),
                                           TextByteLimit::shown(TextByteLimit::C_MAX_BYTES)),
        Platform::Texts::text("04009"), {Platform::Texts::text("90001")});
}

void MetaDataScene::setupScene()
{
    // The cast gives null when the scene is missing or of another type. The form then works
    // without a ribbon: the session's fields load as usual and the notes stay empty.
    m_ribbon = qobject_cast<EditorRibbon*>(
        windowController()->createScene(SceneIds::SheetRibbon, this, m_ui->m_ribbonBox, nullptr));
    if (m_ribbon) {
        m_ribbon->setupScene();
        connect(m_ribbon.data(), &EditorRibbon::currentSheetChanged, this,
                &MetaDataScene::followRibbon);
    }
    for (const SessionField& entry : C_SESSION_FIELDS) {
        ((*m_ui).*entry.label)->setText(Platform::Texts::text(entry.labelKey));
    }
    m_ui->notesLabel->setText(Platform::Texts::text(C_NOTES_LABEL_KEY));
    m_ui->m_button->setText(Platform::Texts::text("04007"));
    m_timer = startTick(C_FORM_TICK_MS);
}

void MetaDataScene::updateScene()
{
    // A hidden form is not loaded; the first tick that finds it visible does it.
    if (isTornDown() || isViewHidden() || m_updated) {
        return;
    }
    updateMetaData();
}

PEL::MetadataItemPtr MetaDataScene::itemOf(const PEL::MetadataPtr& metadata, const char* key)
{
    if (!metadata) {
        return PEL::MetadataItemPtr();
    }
    const auto found = metadata->find(key);
    return found == metadata->end() ? PEL::MetadataItemPtr() : found->second;
}

PEL::MetadataItemPtr MetaDataScene::notesOf(const QString& worksheetId)
{
    if (worksheetId.isEmpty()) {
        return PEL::MetadataItemPtr();
    }
    const PEL::WorksheetPtr sheet =
        FACADE::Model::getInstance()->getWorksheet(convertManagedStringToCharPtr(worksheetId));
    return sheet ? itemOf(sheet->getMetadata(), C_NOTES_KEY) : PEL::MetadataItemPtr();
}

void MetaDataScene::updateMetaData()
{
    const PEL::SessionPtr session = FACADE::Model::getInstance()->getSession();
    if (!session) {
        // Having no session also counts as loaded, so later ticks do not ask the model again until
        // an apply or the tear-down clears the flag.
        m_updated = true;
        return;
    }
    const PEL::MetadataPtr metadata = session->getMetadata();
    for (const SessionField& entry : C_SESSION_FIELDS) {
        // A key without an item leaves its field as it is. setText() also clears the line edit's
        // modified flag, so a loaded text is no pending edit.
        if (const PEL::MetadataItemPtr item = itemOf(metadata, entry.key)) {
            ((*m_ui).*entry.field)->setText(shown(item));
        }
    }
    loadNotes(m_ribbon ? m_ribbon->getWorksheetId() : QString());
    m_updated = true;
}

void MetaDataScene::loadNotes(const QString& worksheetId)
{
    const PEL::MetadataItemPtr notes = notesOf(worksheetId);
    m_ui->notesField->setText(notes ? shown(notes) : QString());
    // An empty id means the field belongs to no sheet: notesOf() then gives null, and write()
    // stores nothing.
    m_notesWorksheetId = notes ? worksheetId : QString();
}

// What was typed stays, every field alike (the notes with the sheet they
// were typed for), and the notes field shows the notes of the sheet the
// ribbon shows now.
void MetaDataScene::followRibbon()
{
    // A signal for the sheet already shown must not reload, as that would needlessly replace the
    // notes field.
    if (isTornDown() || !m_ribbon || m_ribbon->getWorksheetId() == m_notesWorksheetId) {
        return;
    }
    // Must come before loadNotes(), which replaces both the notes text and m_notesWorksheetId. On
    // a step from sheet A to B the id still names A here, so A's notes go into A.
    writeFields();
    loadNotes(m_ribbon->getWorksheetId());
}

bool MetaDataScene::differs(const PEL::MetadataItemPtr& item, const QString& text)
{
    // Compared as UTF-8, the form the model keeps. Without an item there is nowhere to write, so
    // that counts as no difference.
    return item && item->getContent() != text.toUtf8().toStdString();
}

bool MetaDataScene::write(const PEL::MetadataItemPtr& item, const QString& text)
{
    if (!differs(item, text)) {
        return false;
    }
    item->setContent(text.toUtf8().toStdString());
    return true;
}

void MetaDataScene::writeFields()
{
    const PEL::SessionPtr session = FACADE::Model::getInstance()->getSession();
    if (!session) {
        return;
    }
    const PEL::MetadataPtr metadata = session->getMetadata();
    bool changed = false;
    for (const SessionField& entry : C_SESSION_FIELDS) {
        BoundedLineEdit* field = (*m_ui).*entry.field;
        // `|=` calls write() for every field; a short-circuiting `||` would stop writing after the
        // first change.
        changed |= write(itemOf(metadata, entry.key), field->text());
        field->setModified(false);
    }
    changed |= write(notesOf(m_notesWorksheetId), m_ui->notesField->toPlainText());
    m_ui->notesField->document()->setModified(false);
    if (changed) {
        session->setUpdated(true);
    }
}

bool MetaDataScene::hasPendingEdits() const
{
    if (isTornDown()) {
        return false;
    }
    const PEL::SessionPtr session = FACADE::Model::getInstance()->getSession();
    // Without a session the null map runs through itemOf() and differs() as "no difference", so
    // the session's fields are not pending.
    const PEL::MetadataPtr metadata = session ? session->getMetadata() : PEL::MetadataPtr();
    for (const SessionField& entry : C_SESSION_FIELDS) {
        const BoundedLineEdit* field = (*m_ui).*entry.field;
        // Both tests are needed. The flag alone would report "Plan" changed to "Plans" and back
        // again; the comparison alone would report an item that changed in the model while the
        // user typed nothing.
        if (field->isModified() && differs(itemOf(metadata, entry.key), field->text())) {
            return true;
        }
    }
    return m_ui->notesField->document()->isModified() &&
           differs(notesOf(m_notesWorksheetId), m_ui->notesField->toPlainText());
}

void MetaDataScene::applyPendingEdits()
{
    // writeFields() stores all fields, touched or not, so it runs only when at least one holds a
    // real edit.
    if (hasPendingEdits()) {
        writeFields();
    }
}

void MetaDataScene::applyMetaData()
{
    if (isTornDown()) {
        return;
    }
    writeFields();
    // Only this path asks for a reload; a ribbon step and applyPendingEdits() keep the fields as
    // they are.
    m_updated = false;
}

bool MetaDataScene::isLoaded() const
{
    return m_updated;
}

EditorRibbon* MetaDataScene::ribbon() const
{
    return m_ribbon.data();
}

Platform::SceneTimer* MetaDataScene::timer() const
{
    return m_timer;
}

const QString& MetaDataScene::notesWorksheetId() const
{
    return m_notesWorksheetId;
}

void MetaDataScene::tearDownOwn()
{
    m_updated = false;
}

}  // namespace HCI
}  // namespace Corvane
