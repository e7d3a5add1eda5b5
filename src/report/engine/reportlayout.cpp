/*
 * Turns one parsed report into pages of a Document. layoutReport first has every connection that
 * the report's components name fetch its row, and checks each named column; it fails with a
 * message before the document is touched. Then, page by page, it gathers the components of the
 * included pages and of the page itself. It measures their texts with layoutText at a fixed print
 * resolution, lets growing texts move or stretch the components below them through applyGrowth,
 * and turns each placed component into a document item shifted from content-area to page
 * coordinates.
 */
#include "reportlayout.h"

#include "reportcomponent.h"
#include "reportconnection.h"
#include "reportfonts.h"
#include "reportmodel.h"
#include "reportpicture.h"
#include "reporttr.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QSet>
#include <QTextLayout>
#include <limits>

namespace ReportEngine {

namespace {

// Texts are measured at printer resolution and without hinting, so that a
// line break found here holds on the screen, the printer and in a PDF.
const double layoutDpi = 1200;
// Device units per millimetre at the layout resolution, about 47.24. A 10 mm box is 472.4 units
// wide when it is handed to QTextLayout, and every measured length is divided by this to get back
// to mm.
const double unitsPerMm = layoutDpi / 25.4;
// Positions closer than this count as equal (edges meant to touch).
const double epsilonMm = 0.01;

// A 1×1 image used only as a paint device whose resolution fonts and metrics are resolved against.
// It is built once on first use as a function-local static.
const QImage &layoutDevice()
{
    static const QImage device = [] {
        // 1200 / 0.0254 is about 47244.09, which rounds to 47244 dots per metre, so metrics taken
        // against this image report 1200 dpi.
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(layoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Split at line feeds, CRLF input leaves one carriage return at the end of each paragraph, and
// this drops it. Tabs become one space each, because no tab stops are laid out.
QString cleanedParagraph(QString paragraph)
{
    if (paragraph.endsWith(QLatin1Char('\r')))
        paragraph.chop(1);
    paragraph.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return paragraph;
}

// Removes every trailing whitespace character, so a wrapped line stores no spaces left over from
// its break and an all-space paragraph becomes an empty line.
QString withoutTrailingSpace(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// Layout state of one component on one page. `rect` and `line` are moved and stretched by
// applyGrowth, while `top` and `bottom` keep the extent before growth, so every comparison there
// uses the original geometry.
struct Placed
{
    const Component *component = nullptr;
    QRectF rect; // content-area mm, final
    QLineF line; // lines only
    TextBlock text;
    double growth = 0;
    double top = 0; // original extent
    double bottom = 0;
};

// Depth first, a page's included pages come before its own children, so included content is drawn
// underneath. `seen` lets a page reached by several routes contribute once. Example: P includes A
// and B, and both include C. The order is C, A, B, then P's own children.
void collectComponents(const Component *page, QSet<const Component *> *seen, QVector<const Component *> *out)
{
    if (seen->contains(page))
        return;
    seen->insert(page);
    for (const Component *included : page->setup().includes)
        collectComponents(included, seen, out);
    for (const auto &child : page->children())
        out->append(child.get());
}

QVector<const Component *> pageComponents(const Component *page)
{
    QSet<const Component *> seen;
    QVector<const Component *> components;
    collectComponents(page, &seen, &components);
    return components;
}

bool usesConnection(const Component *component)
{
    // A component that names no connection takes its text from a parameter or from static data.
    return !component->setup().connection.isEmpty();
}

QString errorPrefix(const QString &projectFile, const Component &report)
{
    // Location part of the layout error messages: the project file in native separators and the
    // report name.
    return Tr::tr("Berichtsprojekt \"%1\", Bericht \"%2\"")
        .arg(QDir::toNativeSeparators(projectFile), report.name());
}

// Asks every connection the report uses for its columns and row and checks
// that the columns the components name exist.
bool fetchConnections(const Component &report, const QHash<QString, CustomConnection *> &connections,
                      const QString &projectFile, QHash<QString, CustomConnection *> *fetched, QString *error)
{
    // Included pages are walked too, so a connection used only on an included page is still
    // fetched.
    for (const auto &page : report.children()) {
        for (const Component *component : pageComponents(page.get())) {
            if (!usesConnection(component))
                continue;
            const ComponentLayout &setup = component->setup();
            // `fetched` caches each connection after its first fetch, so each connection is
            // fetched at most once per run, however many components use it.
            CustomConnection *connection = fetched->value(setup.connection);
            if (!connection) {
                connection = connections.value(setup.connection);
                if (!connection) {
                    if (error)
                        *error = Tr::tr("%1: das Programm stellt die Datenverbindung \"%2\" "
                                        "nicht bereit.")
                                     .arg(errorPrefix(projectFile, report), setup.connection);
                    return false;
                }
                connection->fetch();
                fetched->insert(setup.connection, connection);
            }
            // The column is checked for every component, also when its connection was already
            // fetched for an earlier one.
            if (connection->fieldIndex(setup.column) < 0) {
                if (error)
                    *error = Tr::tr("%1: die Datenverbindung \"%2\" hat keine Spalte \"%3\".")
                                 .arg(errorPrefix(projectFile, report), setup.connection, setup.column);
                return false;
            }
        }
    }
    return true;
}

// Reads the column of the fetched connection's current row. A setup whose connection was not
// fetched gives an empty array.
QByteArray fieldValue(const ComponentLayout &setup, const QHash<QString, CustomConnection *> &fetched)
{
    const CustomConnection *connection = fetched.value(setup.connection);
    return connection ? connection->value(connection->fieldIndex(setup.column)) : QByteArray();
}

// Every grower pushes down what starts at or below its original bottom edge
// and stretches what reaches across that edge.
void applyGrowth(QVector<Placed> &placed)
{
    // Growers are applied in component order, each measured from its own original bottom. Example:
    // A has bottom 20 and grows 5; B has top 30, bottom 40 and grows 3. A component at top 50 is
    // moved 5 by A and 3 by B, 8 mm in all.
    for (int j = 0; j < placed.size(); ++j) {
        const double growth = placed.at(j).growth;
        if (growth <= 0)
            continue;
        const double edge = placed.at(j).bottom;
        for (int i = 0; i < placed.size(); ++i) {
            if (i == j)
                continue;
            Placed &other = placed[i];
            const bool isLine = other.component->type() == Component::Type::Line;
            // The epsilon lets a component that starts at 19.995 still count as below an edge at
            // 20.
            if (other.top >= edge - epsilonMm) {
                if (isLine)
                    other.line.translate(0, growth);
                else
                    other.rect.translate(0, growth);
            } else if (other.bottom >= edge - epsilonMm) {
                // A line reaching across the edge keeps its upper end and has its lower endpoint
                // moved down.
                if (!isLine) {
                    other.rect.setHeight(other.rect.height() + growth);
                } else if (other.line.y1() > other.line.y2()) {
                    other.line.setP1(other.line.p1() + QPointF(0, growth));
                } else {
                    other.line.setP2(other.line.p2() + QPointF(0, growth));
                }
            }
        }
    }
}

// Builds the text item from the final, grown rect. Baselines are turned into page mm here because
// the block's baselines are relative to the top of the block.
DocumentItem textItem(const Placed &placed, const QPointF &origin)
{
    const ComponentLayout &setup = placed.component->setup();
    DocumentItem item;
    item.kind = DocumentItem::Kind::Text;
    item.rect = placed.rect.translated(origin);
    item.color = setup.color;
    item.font = setup.font;
    item.align = setup.align;

    const TextBlock &block = placed.text;
    // Lines that do not fit the box whole are left out, but the first line
    // always prints, so that a tight label still shows.
    int visible = block.lines.size();
    if (block.height() > item.rect.height() + epsilonMm && visible > 0) {
        // Example: a line height of 4, a spacing of 5 and a box height of 12 with 4 lines (block
        // height 19) gives room 8 and visible = 1 + int(8.01 / 5) = 2, using 9 mm. A box lower
        // than 4 mm keeps 1 line.
        const double room = item.rect.height() - block.lineHeight;
        visible = room < 0 ? 1 : qMin(visible, 1 + int((room + epsilonMm) / block.lineSpacing));
    }
    double top = item.rect.top();
    // Height left below the visible lines; in the example above 12 - 9 = 3, so Middle moves the
    // lines down by 1.5 and Bottom by 3. With no room left the lines stay at the top.
    const double free = item.rect.height() - ((visible - 1) * block.lineSpacing + block.lineHeight);
    if (free > 0 && setup.valign == VAlign::Middle)
        top += free / 2;
    else if (free > 0 && setup.valign == VAlign::Bottom)
        top += free;
    for (int i = 0; i < visible; ++i) {
        item.lines.append(DocumentLine{top + block.lines.at(i).baseline, block.lines.at(i).text});
        // Only the widths of the visible lines set `clip`. Unwrapped text wider than its box is
        // the usual case.
        if (block.widths.at(i) > item.rect.width() + epsilonMm)
            item.clip = true;
    }
    return item;
}

} // namespace

// Metrics come in device units of the 1200 dpi image and are divided by unitsPerMm. A line spacing
// of 236.2 units is 5 mm. An empty text gives no lines and a height of 0.
TextBlock layoutText(const QString &text, const DocumentFont &font, double widthMm, bool wrap)
{
    TextBlock block;
    QFont designFont = makeFont(font);
    designFont.setHintingPreference(QFont::PreferNoHinting);
    // Binding the font to the layout device makes its pixel metrics follow 1200 dpi and not the
    // screen.
    const QFont layoutFont(designFont, &layoutDevice());
    const QFontMetricsF metrics(layoutFont, &layoutDevice());
    block.ascent = metrics.ascent() / unitsPerMm;
    block.lineSpacing = metrics.lineSpacing() / unitsPerMm;
    block.lineHeight = metrics.height() / unitsPerMm;

    // Empty trailing paragraphs are dropped: "a\n\n" splits into "a", "" and "" and keeps only
    // "a". Empty paragraphs between text stay as blank lines.
    QStringList paragraphs = text.split(QLatin1Char('\n'));
    while (!paragraphs.isEmpty() && cleanedParagraph(paragraphs.last()).isEmpty())
        paragraphs.removeLast();

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    // The nth line's baseline is ascent + n × lineSpacing, counted from the top of the first line.
    auto addLine = [&block](const QString &line, double width) {
        const double baseline = block.ascent + block.lines.size() * block.lineSpacing;
        block.lines.append(DocumentLine{baseline, line});
        block.widths.append(width);
    };
    for (const QString &raw : paragraphs) {
        const QString paragraph = cleanedParagraph(raw);
        // An unwrapped or empty paragraph is one line, so a blank line still takes its spacing.
        if (!wrap || paragraph.isEmpty()) {
            const QString line = withoutTrailingSpace(paragraph);
            addLine(line, metrics.horizontalAdvance(line) / unitsPerMm);
            continue;
        }
        QTextLayout layout(paragraph, layoutFont, &layoutDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        // Each line gets the box width in device units. WrapAtWordBoundaryOrAnywhere breaks inside
        // a word only when that word alone is wider than the box.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthMm * unitsPerMm);
            addLine(withoutTrailingSpace(paragraph.mid(line.textStart(), line.textLength())),
                    line.naturalTextWidth() / unitsPerMm);
        }
        layout.endLayout();
    }
    return block;
}

bool layoutReport(const Component &report, const QMap<QString, QString> &params,
                  const QHash<QString, CustomConnection *> &connections, const QString &projectFile,
                  Document *document, QString *error)
{
    // Connections are checked first; past that point nothing fails, so the document is changed
    // only for a report whose data is all there.
    QHash<QString, CustomConnection *> fetched;
    if (!fetchConnections(report, connections, projectFile, &fetched, error))
        return false;

    document->setTitle(report.name());
    for (const auto &page : report.children()) {
        const ComponentLayout &pageSetup = page->setup();
        DocumentPage documentPage;
        documentPage.sizeMm = pageSetup.pageSize;
        // The content area is the page minus its margins. Its top left corner is the origin that
        // shifts content-relative component geometry to page mm.
        documentPage.contentMm = QRectF(QPointF(), pageSetup.pageSize).marginsRemoved(pageSetup.margins);
        const QPointF origin = documentPage.contentMm.topLeft();

        QVector<Placed> placed;
        for (const Component *component : pageComponents(page.get())) {
            const ComponentLayout &setup = component->setup();
            Placed entry;
            entry.component = component;
            entry.rect = setup.rect;
            entry.line = setup.line;
            // A line's extent is taken from its endpoints, whichever one is higher.
            if (component->type() == Component::Type::Line) {
                entry.top = qMin(setup.line.y1(), setup.line.y2());
                entry.bottom = qMax(setup.line.y1(), setup.line.y2());
            } else {
                entry.top = setup.rect.top();
                entry.bottom = setup.rect.bottom();
            }
            if (component->hasFont()) {
                // The text source in order of precedence: a parameter (empty when not passed in
                // `params`), else a column decoded as UTF-8, else the static text.
                QString text = setup.text;
                if (!setup.param.isEmpty())
                    text = params.value(setup.param);
                else if (!setup.column.isEmpty())
                    text = QString::fromUtf8(fieldValue(setup, fetched));
                entry.text = layoutText(text, setup.font, setup.rect.width(), setup.wrap);
                if (setup.grow) {
                    const double limit =
                        setup.maxHeight > 0 ? setup.maxHeight : std::numeric_limits<double>::max();
                    // Example: a rect height of 10, text height 18 and maxHeight 15 give growth 5
                    // and a 15 mm rect. A text of 8 mm gives 0, so boxes never shrink. A maxHeight
                    // of 0 means no limit.
                    entry.growth = qMax(0.0, qMin(entry.text.height(), limit) - setup.rect.height());
                    entry.rect.setHeight(setup.rect.height() + entry.growth);
                }
            }
            placed.append(entry);
        }
        // Growth is applied after every component is placed, because a grower may come later in
        // the list than the components it pushes.
        applyGrowth(placed);

        // Items are added in collection order, so included pages come first and are drawn
        // underneath.
        for (const Placed &entry : placed) {
            const ComponentLayout &setup = entry.component->setup();
            switch (entry.component->type()) {
            case Component::Type::Text:
            case Component::Type::DataText:
                documentPage.items.append(textItem(entry, origin));
                break;
            case Component::Type::Line: {
                DocumentItem item;
                item.kind = DocumentItem::Kind::Line;
                // The rect carries the two endpoints as its corners, which need not be normalised.
                item.rect = QRectF(entry.line.p1() + origin, entry.line.p2() + origin);
                item.color = setup.color;
                item.penWidth = setup.lineWidth;
                documentPage.items.append(item);
                break;
            }
            case Component::Type::Box: {
                DocumentItem item;
                item.kind = DocumentItem::Kind::Box;
                item.rect = entry.rect.translated(origin);
                item.color = setup.color;
                item.fill = setup.fill;
                item.penWidth = setup.lineWidth;
                documentPage.items.append(item);
                break;
            }
            case Component::Type::Image:
            case Component::Type::Graphic: {
                DocumentPicture::Format format = setup.picture.format;
                QByteArray data = setup.picture.data;
                QSizeF size = setup.pictureSize;
                // A graphic reads its bytes from the column at run time. An image uses the bytes
                // and size loaded when the project was parsed.
                if (entry.component->type() == Component::Type::Graphic) {
                    data = fieldValue(setup, fetched);
                    // A column without a readable picture prints empty.
                    if (!detectPictureFormat(data, &format))
                        break;
                    size = intrinsicPictureSize(format, data);
                    if (size.isEmpty())
                        break;
                }
                DocumentItem item;
                item.kind = DocumentItem::Kind::Picture;
                item.rect = fitPicture(size, entry.rect.translated(origin));
                // The item refers to the picture by the index that addPicture returns, not by its
                // data.
                item.picture = document->addPicture(format, data);
                documentPage.items.append(item);
                break;
            }
            // Reports and pages draw nothing themselves; their content arrives through
            // pageComponents.
            case Component::Type::Report:
            case Component::Type::Page:
                break;
            }
        }
        document->addPage(documentPage);
    }
    return true;
}

} // namespace ReportEngine
