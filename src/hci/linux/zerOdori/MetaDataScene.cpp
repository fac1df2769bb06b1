/*
 * Loads the session's fields and one sheet's notes into a form, and writes the edited text back
 * when the button is clicked. m_updated links the two directions: updateScene() loads while it is
 * false and then leaves the form alone, so typing is not overwritten; applyMetaData() stores and
 * clears it, so that the next update loads again. A metadata item that does not exist is neither
 * shown nor created.
 */
#include "zerOdori/MetaDataScene.h"

#include "ui_MetaDataScene.h"

#include "zerOdori/EditorRibbon.h"
#include "zerOdori/SceneIds.h"
#include "zerOdori/TextConversions.h"
#include "zerOdori/WindowController.h"
#include "zerOdori/platform/SceneTimer.h"
#include "zerOdori/platform/Texts.h"

#include "common/pel/Session.h"
#include "common/pel/WorkSheet.h"
#include "facade/Model.h"

#include <QLineEdit>

namespace Corvane {
namespace HCI {

namespace {

const int C_FORM_TICK_MS = 900;
const char* const C_NOTES_KEY = "META-NOTES";

// The session's fields by their metadata key, in loading order.
struct SessionField {
    // A pointer to member, so that one table serves both loops: loading and storing reach the line
    // edit through (*m_ui).*field.
    QLineEdit* Ui::MetaDataScene::*field;
    const char* key;
};

const SessionField C_SESSION_FIELDS[] = {
    {&Ui::MetaDataScene::titleField, "META-TITLE"},
    {&Ui::MetaDataScene::dateField, "META-DATE"},
    {&Ui::MetaDataScene::authorField, "META-AUTHOR"},
    {&Ui::MetaDataScene::companyField, "META-COMPANY"},
    {&Ui::MetaDataScene::attendeesField, "META-ATTENDEES"},
};

QString shown(const PEL::MetadataItemPtr& item)
{
    // The size is passed so that the text does not end at a null byte inside the content.
    return QString::fromUtf8(item->getContent().c_str(),
                             static_cast<qsizetype>(item->getContent().size()));
}

}  // namespace

MetaDataScene::MetaDataScene(const QString& resourceName, WindowController* windowController)
    : CorvaneScene(resourceName, windowController), m_ui(std::make_unique<Ui::MetaDataScene>())
{
}

MetaDataScene::~MetaDataScene() = default;

QWidget* MetaDataScene::createView()
{
    auto* view = new QWidget;
    m_ui->setupUi(view);
    connect(m_ui->m_button, &QPushButton::clicked, this, &MetaDataScene::applyMetaData);
    return view;
}

void MetaDataScene::setupScene()
{
    m_ribbon = qobject_cast<EditorRibbon*>(
        windowController()->createScene(SceneIds::SheetRibbon, this, m_ui->m_ribbonBox, nullptr));
    // The cast gives null for any other kind of scene; the form then works without a ribbon and
    // loads no notes.
    if (m_ribbon) {
        m_ribbon->setupScene();
    }
    const struct {
        QLabel* label;
        const char* key;
    } labels[] = {{m_ui->titleLabel, "04001"},     {m_ui->dateLabel, "04002"},
                  {m_ui->authorLabel, "04003"},    {m_ui->companyLabel, "04004"},
                  {m_ui->attendeesLabel, "04005"}, {m_ui->notesLabel, "04006"}};
    for (const auto& entry : labels) {
        entry.label->setText(Platform::Texts::text(entry.key));
    }
    m_ui->m_button->setText(Platform::Texts::text("04007"));
    m_timer = startTick(C_FORM_TICK_MS);
}

void MetaDataScene::updateScene()
{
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
    // find() adds nothing to the map when the key is absent, as operator[] would.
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
        // Counts as loaded, so that updates stop looking for a session until applyMetaData()
        // clears the flag.
        m_updated = true;
        return;
    }
    const PEL::MetadataPtr metadata = session->getMetadata();
    for (const SessionField& entry : C_SESSION_FIELDS) {
        // Without an item the field keeps the text it has.
        if (const PEL::MetadataItemPtr item = itemOf(metadata, entry.key)) {
            ((*m_ui).*entry.field)->setText(shown(item));
        }
    }
    const QString worksheetId = m_ribbon ? m_ribbon->getWorksheetId() : QString();
    if (const PEL::MetadataItemPtr notes = notesOf(worksheetId)) {
        m_ui->notesField->setPlainText(shown(notes));
        // Remembered for storing: if the ribbon moves to another sheet after loading, the notes
        // still go to the sheet they came from.
        m_notesWorksheetId = worksheetId;
    } else {
        // With an empty id notesOf() gives null and write() does nothing, so text left in the
        // notes field reaches no sheet.
        m_notesWorksheetId.clear();
    }
    m_updated = true;
}

bool MetaDataScene::write(const PEL::MetadataItemPtr& item, const QString& text)
{
    const std::string content = text.toUtf8().toStdString();
    // Equal content counts as no change, so applying an untouched form does not mark the session
    // as updated.
    if (!item || item->getContent() == content) {
        return false;
    }
    item->setContent(content);
    return true;
}

void MetaDataScene::applyMetaData()
{
    if (isTornDown()) {
        return;
    }
    const PEL::SessionPtr session = FACADE::Model::getInstance()->getSession();
    if (!session) {
        m_updated = false;
        return;
    }
    const PEL::MetadataPtr metadata = session->getMetadata();
    bool changed = false;
    for (const SessionField& entry : C_SESSION_FIELDS) {
        // The operator |= evaluates write() even when changed is already true; a short-circuiting
        // || could skip the fields after the first change.
        changed |= write(itemOf(metadata, entry.key), ((*m_ui).*entry.field)->text());
    }
    changed |= write(notesOf(m_notesWorksheetId), m_ui->notesField->toPlainText());
    if (changed) {
        session->setUpdated(true);
    }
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
