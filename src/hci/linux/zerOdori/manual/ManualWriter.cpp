// ManualWriter: turns the user manual's Markdown source into the A4 PDF that ships beside
// the program. It runs at build time, headless:
//
//     ManualWriter <manual.md> <pictures folder> <manual.pdf> [<subtitle>]
//
// The first level-1 heading of the source is the manual's title: it becomes the PDF's title
// and the title page (with a table of contents of the level-2 headings), and is left out of
// the body. Body pages carry the title and "Page n of m" in a footer. Pictures
// (![text](name.png)) come from the pictures folder, each as wide as the text, or narrower
// where it would stand taller than 10 cm; one that does not fit in what is left of a page is
// made smaller to fit there, keeping at least three quarters of its size, rather than leave
// that page half empty, and otherwise starts the next page. A heading never ends a page.
// Comment lines (<!-- ... -->) are not printed. The PDF is written to a temporary file
// beside the target and renamed over it, so a failed run never leaves a half-written manual
// that the build would take for a finished one.
// Exit status: 0 on success, 1 on a usage error, 2 when the source or a picture cannot be
// read or the PDF cannot be written.

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <cstdio>
#include <vector>

namespace Corvane::Manual {
namespace {

constexpr int C_RESOLUTION = 300;                // dots per inch of the PDF's page space
constexpr qreal C_FOOTER_MM = 10.0;              // room kept below the body for the footer
constexpr qreal C_PICTURE_MAX_MM = 100.0;        // the tallest a picture is printed
constexpr qreal C_PICTURE_LEAST_SHARE = 0.75;    // the least of its size a picture keeps
                                                 // to stay on a page with too little room
constexpr qreal C_PICTURE_SHRINK_MM = 2.0;       // a picture's step down towards its room
constexpr qreal C_LEGEND_NUMBERS_PERCENT = 9.0;  // of a legend's width, for its numbers
const QColor C_ACCENT(68, 92, 117);              // the program's blue-grey
const QColor C_RULE(190, 198, 206);
const QColor C_CODE_BACKGROUND(238, 241, 244);
const QColor C_TABLE_HEADER(222, 228, 234);
const char* const C_FONT_FAMILY = "DejaVu Sans";

struct ContentsEntry {
    QString title;
    int page;  // counted from 1, the title page included
};

qreal millimetres(qreal mm)
{
    return mm / 25.4 * C_RESOLUTION;
}

// The text layout takes margins, borders and padding in pixels of 1/96 inch and scales them
// to the device itself; the styles are given in points.
qreal points(qreal pt)
{
    return pt / 72.0 * 96.0;
}

// The layout takes a picture's size in pixels of 1/96 inch, as its margins.
qreal layoutUnits(qreal devicePixels)
{
    return devicePixels * 96.0 / C_RESOLUTION;
}

qreal devicePixels(qreal layoutUnits)
{
    return layoutUnits * C_RESOLUTION / 96.0;
}

// The height a picture was placed at, before any shrinking to fit a page.
const int C_PLACED_HEIGHT = QTextFormat::UserProperty;

bool readSource(const QString& path, QString& markdown)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "ManualWriter: cannot read %s\n", qPrintable(path));
        return false;
    }
    markdown = QString::fromUtf8(file.readAll());
    static const QRegularExpression commentLine("^<!--.*-->[ \t]*\n",
                                                QRegularExpression::MultilineOption);
    markdown.remove(commentLine);
    return true;
}

struct PictureAt {
    int position;
    QTextImageFormat format;
};

std::vector<PictureAt> picturesOf(const QTextDocument& doc)
{
    std::vector<PictureAt> pictures;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat()) {
                pictures.push_back({fragment.fragment().position(), format.toImageFormat()});
            }
        }
    }
    return pictures;
}

// Loads every picture from the folder and sizes it to the text's width, or to the tallest a
// picture is printed.
bool placePictures(QTextDocument& doc, const QString& folder, qreal textWidth)
{
    for (PictureAt& picture : picturesOf(doc)) {
        const QString name = picture.format.name();
        const QImage image(folder + "/" + name);
        if (image.isNull()) {
            std::fprintf(stderr, "ManualWriter: cannot read the picture %s in %s\n",
                         qPrintable(name), qPrintable(folder));
            return false;
        }
        doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
        const qreal width =
            qMin(textWidth, millimetres(C_PICTURE_MAX_MM) * image.width() / image.height());
        picture.format.setWidth(layoutUnits(width));
        picture.format.setHeight(layoutUnits(width * image.height() / image.width()));
        picture.format.setProperty(C_PLACED_HEIGHT, picture.format.height());
        QTextCursor cursor(&doc);
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        cursor.mergeBlockFormat(centred);
    }
    return true;
}

// Takes the first level-1 heading out of the document and returns its text.
QString takeTitle(QTextDocument& doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1)
            continue;
        const QString title = block.text().trimmed();
        QTextCursor cursor(block);
        cursor.select(QTextCursor::BlockUnderCursor);
        if (block.position() == 0)
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        return title;
    }
    return QString();
}

bool isCode(const QTextBlock& block)
{
    return block.blockFormat().hasProperty(QTextFormat::BlockCodeFence);
}

bool isPicture(const QTextBlock& block)
{
    return block.begin() != block.end() && block.begin().fragment().charFormat().isImageFormat();
}

bool isLastListItem(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    return list && list->item(list->count() - 1) == block;
}

// Space above and below a block, in points: headings stand apart from the text before them,
// list items and code lines stay together, and table cells take their room from the
// table's padding.
QMarginsF blockSpacing(const QTextBlock& block)
{
    const int level = block.blockFormat().headingLevel();
    if (level > 0)
        return level <= 2 ? QMarginsF(0, 14, 0, 5) : QMarginsF(0, 9, 0, 3);
    if (QTextCursor(block).currentTable())
        return QMarginsF();
    if (isCode(block))
        return QMarginsF(6, 0, 0, isCode(block.next()) ? 0 : 6);
    if (isPicture(block))
        return QMarginsF(0, 4, 0, 6);
    if (block.textList() && !isLastListItem(block))
        return QMarginsF(0, 0, 0, 2);
    return QMarginsF(0, 0, 0, 6);
}

QTextCharFormat blockCharFormat(const QTextBlock& block)
{
    QTextCharFormat format;
    if (block.blockFormat().headingLevel() > 0)
        format.setForeground(C_ACCENT);
    if (isCode(block))
        format.setFontPointSize(8.5);
    return format;
}

void styleBlock(const QTextBlock& block)
{
    const QMarginsF spacing = blockSpacing(block);
    QTextBlockFormat blockFormat;
    blockFormat.setTopMargin(points(spacing.top()));
    blockFormat.setBottomMargin(points(spacing.bottom()));
    if (isCode(block)) {
        blockFormat.setLeftMargin(points(spacing.left()));
        blockFormat.setBackground(C_CODE_BACKGROUND);
    }
    QTextCursor cursor(block);
    cursor.mergeBlockFormat(blockFormat);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(blockCharFormat(block));
}

void styleBlocks(QTextDocument& doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        styleBlock(block);
}

// A picture's legend: its first column, without a heading, holds the markers' numbers.
bool isLegend(QTextTable& table)
{
    return table.columns() > 1 && table.cellAt(0, 0).firstCursorPosition().block().text().isEmpty();
}

void styleTable(QTextTable& table)
{
    QTextTableFormat format = table.format();
    format.setBorder(points(0.35));
    format.setBorderBrush(C_RULE);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(points(2.5));
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setHeaderRowCount(1);
    format.setTopMargin(points(2));
    format.setBottomMargin(points(8));
    if (isLegend(table)) {
        QVector<QTextLength> widths(table.columns(), QTextLength(QTextLength::VariableLength, 0));
        widths[0] = QTextLength(QTextLength::PercentageLength, C_LEGEND_NUMBERS_PERCENT);
        format.setColumnWidthConstraints(widths);
    }
    table.setFormat(format);
    for (int column = 0; column < table.columns(); ++column) {
        QTextTableCellFormat cellFormat = table.cellAt(0, column).format().toTableCellFormat();
        cellFormat.setBackground(C_TABLE_HEADER);
        table.cellAt(0, column).setFormat(cellFormat);
    }
}

void styleTables(QTextFrame* frame)
{
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            styleTable(*table);
        styleTables(child);
    }
}

int pageOf(const QTextDocument& doc, qreal y)
{
    return static_cast<int>(y / doc.pageSize().height());
}

// The line's middle: the layout puts a line that starts a page a hair above the page's top.
qreal firstLineMiddle(const QAbstractTextDocumentLayout* layout, const QTextBlock& block)
{
    return layout->blockBoundingRect(block).top() + block.layout()->lineAt(0).rect().center().y();
}

// A heading left alone at the foot of a page: the layout never keeps it with the text below.
bool isStranded(const QTextDocument& doc, const QTextBlock& heading)
{
    const QTextBlock next = heading.next();
    if (heading.blockFormat().headingLevel() == 0 || !next.isValid())
        return false;
    const QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const qreal followingFirstLine =
        layout->blockBoundingRect(next).top() + next.layout()->lineAt(0).rect().bottom();
    return pageOf(doc, layout->blockBoundingRect(heading).top()) != pageOf(doc, followingFirstLine);
}

// A picture the layout pushed to the next page starts right at the page's edge, where a
// viewer's rounding shows a row of it below the previous page's text; moved with its block,
// it starts after the block's top margin.
bool isPushedPicture(const QTextDocument& doc, const QTextBlock& block)
{
    const QAbstractTextDocumentLayout* layout = doc.documentLayout();
    return isPicture(block) && pageOf(doc, layout->blockBoundingRect(block).top()) !=
                                   pageOf(doc, firstLineMiddle(layout, block));
}

// The room left on the page where the block starts, below its top margin.
qreal roomOnPage(const QTextDocument& doc, const QTextBlock& block)
{
    const qreal top = doc.documentLayout()->blockBoundingRect(block).top();
    const qreal pageEnd = (pageOf(doc, top) + 1) * doc.pageSize().height();
    return pageEnd - top - devicePixels(block.blockFormat().topMargin());
}

// A picture the layout pushed to the next page would leave the rest of its page empty: made
// smaller, down to the least share of its size, it stays there instead. It takes the room at
// once, or a step less where the layout's rounding still pushes it; false when it cannot
// shrink further.
bool fitPushedPicture(QTextDocument& doc, const QTextBlock& block)
{
    QTextImageFormat picture = block.begin().fragment().charFormat().toImageFormat();
    const qreal room = layoutUnits(roomOnPage(doc, block));
    const qreal height =
        qMin(room, picture.height() - layoutUnits(millimetres(C_PICTURE_SHRINK_MM)));
    if (height < picture.property(C_PLACED_HEIGHT).toReal() * C_PICTURE_LEAST_SHARE)
        return false;
    picture.setWidth(picture.width() * height / picture.height());
    picture.setHeight(height);
    QTextCursor cursor(&doc);
    cursor.setPosition(block.begin().fragment().position());
    cursor.setPosition(cursor.position() + 1, QTextCursor::KeepAnchor);
    cursor.setCharFormat(picture);
    return true;
}

// Moves to the next page a stranded heading or a pushed picture that cannot
// stay smaller. One block at a time, as each change shifts the rest.
bool moveOneBlockToNextPage(QTextDocument& doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            continue;
        const bool pushed = isPushedPicture(doc, block);
        if (!(isStranded(doc, block) || pushed))
            continue;
        if (pushed && fitPushedPicture(doc, block))
            return true;
        QTextBlockFormat breakBefore;
        breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).mergeBlockFormat(breakBefore);
        return true;
    }
    return false;
}

std::vector<QTextTable*> tablesOf(QTextFrame* frame)
{
    std::vector<QTextTable*> tables;
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables.push_back(table);
        const std::vector<QTextTable*> inner = tablesOf(child);
        tables.insert(tables.end(), inner.begin(), inner.end());
    }
    return tables;
}

// Where a table's row starts and where the first line of its first cell ends.
QRectF rowLine(const QTextDocument& doc, const QTextTable& table, int row)
{
    const QTextBlock block = table.cellAt(row, 0).firstCursorPosition().block();
    const QRectF rect = doc.documentLayout()->blockBoundingRect(block);
    return QRectF(rect.topLeft(), QSizeF(rect.width(), block.layout()->lineAt(0).rect().bottom()));
}

// A table's heading row left alone at the foot of a page, its rows on the next.
bool hasStrandedHeading(const QTextDocument& doc, const QTextTable& table)
{
    if (table.rows() < 2 || table.format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        return false;
    return pageOf(doc, rowLine(doc, table, 0).top()) !=
           pageOf(doc, rowLine(doc, table, 1).bottom());
}

// A table whose rows all stand on one page repeats no heading row: the layout repeats it
// alone at the top of the next page when no more than the table's margin reaches there.
bool repeatsHeadingInVain(const QTextDocument& doc, QTextTable& table)
{
    const QTextTableFormat format = table.format();
    if (format.headerRowCount() == 0)
        return false;
    const QRectF rect = doc.documentLayout()->frameBoundingRect(&table);
    return pageOf(doc, rect.top() + devicePixels(format.topMargin())) ==
           pageOf(doc, rect.bottom() - devicePixels(format.bottomMargin()) - 1);
}

// Moves a table with a stranded heading row to the next page, or stops a table on one page
// repeating its heading. One table at a time, as each change shifts the rest.
bool keepOneTableTogether(QTextDocument& doc)
{
    for (QTextTable* table : tablesOf(doc.rootFrame())) {
        QTextTableFormat format = table->format();
        if (hasStrandedHeading(doc, *table)) {
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        } else if (repeatsHeadingInVain(doc, *table)) {
            format.setHeaderRowCount(0);
        } else {
            continue;
        }
        table->setFormat(format);
        return true;
    }
    return false;
}

void keepBlocksWhole(QTextDocument& doc)
{
    while (moveOneBlockToNextPage(doc) || keepOneTableTogether(doc)) {
    }
}

std::vector<ContentsEntry> contents(const QTextDocument& doc, int firstBodyPage)
{
    std::vector<ContentsEntry> entries;
    const QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 2)
            continue;
        const qreal top = layout->blockBoundingRect(block).top();
        entries.push_back({block.text().trimmed(), firstBodyPage + pageOf(doc, top)});
    }
    return entries;
}

QFont font(qreal pointSize, QFont::Weight weight = QFont::Normal)
{
    QFont result(C_FONT_FAMILY);
    result.setPointSizeF(pointSize);
    result.setWeight(weight);
    return result;
}

void drawTitlePage(QPainter& painter, const QRectF& area, const QString& title,
                   const QString& subtitle, const std::vector<ContentsEntry>& entries)
{
    const QRectF band(area.left(), area.top(), area.width(), millimetres(45));
    painter.fillRect(band, C_ACCENT);
    painter.setPen(Qt::white);
    painter.setFont(font(26, QFont::Bold));
    const QRectF inner = band.adjusted(millimetres(8), millimetres(6), -millimetres(8), 0);
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
    painter.setFont(font(13));
    painter.drawText(inner.adjusted(0, 0, 0, -millimetres(6)), Qt::AlignLeft | Qt::AlignBottom,
                     subtitle);

    painter.setPen(C_ACCENT);
    painter.setFont(font(16, QFont::Bold));
    qreal y = band.bottom() + millimetres(18);
    painter.drawText(QPointF(area.left(), y), QStringLiteral("Contents"));
    y += millimetres(4);
    painter.setPen(C_RULE);
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));

    painter.setFont(font(11));
    const qreal lineHeight = millimetres(8);
    for (const ContentsEntry& entry : entries) {
        y += lineHeight;
        const QRectF line(area.left(), y - lineHeight, area.width(), lineHeight);
        painter.setPen(Qt::black);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignBottom, entry.title);
        painter.drawText(line, Qt::AlignRight | Qt::AlignBottom, QString::number(entry.page));
    }
}

void drawFooter(QPainter& painter, const QRectF& area, const QString& title, int page, int pages)
{
    const qreal top = area.bottom() - millimetres(C_FOOTER_MM) + millimetres(4);
    painter.setPen(C_RULE);
    painter.drawLine(QPointF(area.left(), top), QPointF(area.right(), top));
    painter.setPen(C_ACCENT);
    painter.setFont(font(8));
    const QRectF line(area.left(), top, area.width(), area.bottom() - top);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignBottom, title);
    painter.drawText(line, Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("Page %1 of %2").arg(page).arg(pages));
}

void drawBodyPage(QPainter& painter, const QTextDocument& doc, const QRectF& area, int index)
{
    const qreal pageHeight = doc.pageSize().height();
    painter.save();
    painter.setClipRect(QRectF(area.topLeft(), doc.pageSize()));
    painter.translate(area.left(), area.top() - index * pageHeight);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, index * pageHeight, doc.pageSize().width(), pageHeight);
    doc.documentLayout()->draw(&painter, context);
    painter.restore();
}

void setUpWriter(QPdfWriter& writer, const QString& title)
{
    writer.setResolution(C_RESOLUTION);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 18, 20, 12), QPageLayout::Millimeter));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("ManualWriter"));
}

bool writeManual(const QString& sourcePath, const QString& picturesFolder, const QString& pdfPath,
                 const QString& subtitle)
{
    QString markdown;
    if (!readSource(sourcePath, markdown))
        return false;

    QSaveFile output(pdfPath);
    if (!output.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "ManualWriter: cannot write %s\n", qPrintable(pdfPath));
        return false;
    }
    QTextDocument doc;
    doc.setDefaultFont(font(10));
    doc.setMarkdown(markdown);
    const QString title = takeTitle(doc);

    QPdfWriter writer(&output);
    setUpWriter(writer, title);
    const QRectF area(QPointF(0, 0), writer.pageLayout().paintRectPixels(C_RESOLUTION).size());

    doc.documentLayout()->setPaintDevice(&writer);
    doc.setDocumentMargin(0);
    doc.setPageSize(QSizeF(area.width(), area.height() - millimetres(C_FOOTER_MM)));
    if (!placePictures(doc, picturesFolder, area.width()))
        return false;
    styleBlocks(doc);
    styleTables(doc.rootFrame());
    keepBlocksWhole(doc);

    const int bodyPages = doc.pageCount();
    const int pages = bodyPages + 1;
    QPainter painter(&writer);
    drawTitlePage(painter, area, title, subtitle, contents(doc, 2));
    for (int index = 0; index < bodyPages; ++index) {
        writer.newPage();
        drawBodyPage(painter, doc, area, index);
        drawFooter(painter, area, title, index + 2, pages);
    }
    if (!painter.end() || !output.commit()) {
        std::fprintf(stderr, "ManualWriter: writing %s failed\n", qPrintable(pdfPath));
        return false;
    }
    return true;
}

}  // namespace
}  // namespace Corvane::Manual

int main(int argc, char** argv)
{
    // Fonts and text layout need a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 4 || args.size() > 5) {
        std::fprintf(
            stderr,
            "usage: ManualWriter <manual.md> <pictures folder> <manual.pdf> [<subtitle>]\n");
        return 1;
    }
    const QString subtitle = args.size() == 5 ? args.at(4) : QString();
    return Corvane::Manual::writeManual(args.at(1), args.at(2), args.at(3), subtitle) ? 0 : 2;
}
