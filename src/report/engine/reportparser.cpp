/*
 * Reads a JSON project into a ProjectModel and rejects every key it does not know. Parser::parse
 * checks the format tag and version, sets default style values overlaid by the project font, and
 * reads the named styles and the declared connection names. It then walks the reports, their pages
 * and each page's components; a component's style properties are its own values over its named
 * style over the defaults. Page includes are only recorded by name while reading, then resolved
 * and checked for cycles once all reports exist. The first problem stops parsing with one message
 * that names the file and the place.
 */
#include "reportparser.h"

#include "reportfonts.h"
#include "reportmodel.h"
#include "reportpicture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <optional>

namespace ReportEngine {

namespace {

// The root object must carry exactly this tag under "format" and this integer under "version", or
// the file is refused before anything else is read.
const char *const formatTag = "corvanta-report";
const int formatVersion = 1;
// Bounds every length and position, so that no number can upset the layout.
const double maxLengthMm = 10000;

// An unset field means "inherit". mergeOver fills only the unset fields from `base`, so the
// object's own values always win.
struct FontProps
{
    std::optional<QString> family;
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<bool> italic;

    void mergeOver(const FontProps &base)
    {
        if (!family)
            family = base.family;
        if (!size)
            size = base.size;
        if (!bold)
            bold = base.bold;
        if (!italic)
            italic = base.italic;
    }
};

// Properties a style can give and a component can override.
struct StyleProps
{
    FontProps font;
    std::optional<QColor> color;
    std::optional<DocumentItem::Align> align;
    std::optional<VAlign> valign;
    std::optional<bool> wrap;
    std::optional<double> lineWidth;
    std::optional<QColor> fill;

    // Applied as component over style, then over m_defaults. Because the defaults set every field
    // except `fill`, only `fill` can still be unset afterwards.
    void mergeOver(const StyleProps &base)
    {
        font.mergeOver(base.font);
        if (!color)
            color = base.color;
        if (!align)
            align = base.align;
        if (!valign)
            valign = base.valign;
        if (!wrap)
            wrap = base.wrap;
        if (!lineWidth)
            lineWidth = base.lineWidth;
        if (!fill)
            fill = base.fill;
    }
};

// Latin-1 conversion for the ASCII key literals used throughout.
QString str(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// Accepts only "#" followed by six hex digits in either case. Forms such as "#abc" or colour names
// fail here, so the QColor built from the text is always the #RRGGBB form.
bool isHexColor(const QString &text)
{
    if (text.size() != 7 || text.at(0) != QLatin1Char('#'))
        return false;
    for (int i = 1; i < text.size(); ++i) {
        // A character outside Latin-1 converts to 0 and is rejected like any other non-hex
        // character.
        const char c = text.at(i).toLatin1();
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

QStringList keyList(std::initializer_list<const char *> keys)
{
    QStringList list;
    for (const char *key : keys)
        list << str(key);
    return list;
}

// Holds the state of one parse. Defaults, styles and connection names are filled in before the
// reports that refer to them are read, and page includes wait until every report has been read.
class Parser
{
    // Gives the class a tr() whose translation context is ReportEngine.
    Q_DECLARE_TR_FUNCTIONS(ReportEngine)

public:
    explicit Parser(const QString &filePath) : m_file(filePath) {}

    bool parse(const QByteArray &content, ProjectModel *model);
    QString error() const { return m_error; }

private:
    bool fail(const QString &where, const QString &what);
    bool invalid(const QString &where, const QString &key, const QString &expected);

    bool checkKeys(const QJsonObject &object, const QStringList &allowed, const QString &where);
    bool readString(const QJsonObject &object, const QString &key, const QString &where,
                    std::optional<QString> *out);
    bool readNumber(const QJsonObject &object, const QString &key, const QString &where, double minimum,
                    double maximum, std::optional<double> *out);
    bool readBool(const QJsonObject &object, const QString &key, const QString &where,
                  std::optional<bool> *out);
    bool readColor(const QJsonObject &object, const QString &key, const QString &where,
                   std::optional<QColor> *out);
    bool readNumbers(const QJsonObject &object, const QString &key, const QString &where, int count,
                     const QString &expected, QVector<double> *out);
    bool readName(const QJsonObject &object, const QString &where, bool required, QString *out);
    bool readFont(const QJsonObject &object, const QString &where, FontProps *out);
    bool readStyleProps(const QJsonObject &object, const QString &where, StyleProps *out);

    bool parseStyles(const QJsonObject &root);
    bool parseReport(const QJsonValue &value, int index, ProjectModel *model);
    bool parsePage(const QJsonValue &value, int index, Component *report);
    bool parseComponent(const QJsonValue &value, int index, Component *page, const QString &pageWhere);
    bool parseField(const QJsonObject &object, const QString &where, ComponentLayout *setup);
    bool loadPicture(const QString &file, const QString &where, ComponentLayout *setup);
    bool resolveIncludes(ProjectModel *model);

    QString m_file;
    QString m_error;
    // Fully set in parse() before any style or component is read. parseComponent dereferences its
    // optionals after merging over it.
    StyleProps m_defaults;
    QHash<QString, StyleProps> m_styles;
    QStringList m_connections;
    // Page includes by page, resolved after all reports are read.
    QHash<Component *, QStringList> m_includeNames;
    // Location text of each page, used for error messages once the reading position has moved on.
    QHash<Component *, QString> m_pageWhere;
};

// Returns false so callers can write `return fail(...)`. Parsing stops at the first failure, so
// the message is never overwritten by a later one.
bool Parser::fail(const QString &where, const QString &what)
{
    m_error = tr("Berichtsprojekt \"%1\": %2: %3.").arg(QDir::toNativeSeparators(m_file), where, what);
    return false;
}

bool Parser::invalid(const QString &where, const QString &key, const QString &expected)
{
    return fail(where, tr("ungültiger Wert für \"%1\", erwartet: %2").arg(key, expected));
}

// "comment" is accepted in every object checked here, with any value type.
bool Parser::checkKeys(const QJsonObject &object, const QStringList &allowed, const QString &where)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        // A comment may stand anywhere, since JSON has none of its own.
        if (it.key() != QLatin1String("comment") && !allowed.contains(it.key()))
            return fail(where, tr("unbekannte Eigenschaft \"%1\"").arg(it.key()));
    }
    return true;
}

// An absent key succeeds and leaves `out` untouched; a present key of the wrong type fails. JSON
// null counts as present. The other read functions follow the same rule.
bool Parser::readString(const QJsonObject &object, const QString &key, const QString &where,
                        std::optional<QString> *out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return true;
    if (!value.isString())
        return invalid(where, key, tr("ein Text"));
    *out = value.toString();
    return true;
}

// Both bounds are inclusive: a font size of 1 or 500 passes, 0.5 fails.
bool Parser::readNumber(const QJsonObject &object, const QString &key, const QString &where, double minimum,
                        double maximum, std::optional<double> *out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return true;
    if (!value.isDouble() || value.toDouble() < minimum || value.toDouble() > maximum)
        return invalid(where, key, tr("eine Zahl von %1 bis %2").arg(minimum).arg(maximum));
    *out = value.toDouble();
    return true;
}

bool Parser::readBool(const QJsonObject &object, const QString &key, const QString &where,
                      std::optional<bool> *out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return true;
    if (!value.isBool())
        return invalid(where, key, tr("true oder false"));
    *out = value.toBool();
    return true;
}

bool Parser::readColor(const QJsonObject &object, const QString &key, const QString &where,
                       std::optional<QColor> *out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return true;
    if (!value.isString() || !isHexColor(value.toString()))
        return invalid(where, key, tr("eine Farbe wie \"#1a2b3c\""));
    *out = QColor(value.toString());
    return true;
}

// The key is required: an absent value is not an array and fails. Example: a rect of [10, 20, 30]
// fails the count of 4, and [0, 0, 20000, 5] fails the limit of 10000.
bool Parser::readNumbers(const QJsonObject &object, const QString &key, const QString &where, int count,
                         const QString &expected, QVector<double> *out)
{
    const QJsonValue value = object.value(key);
    const QJsonArray array = value.toArray();
    if (!value.isArray() || array.size() != count)
        return invalid(where, key, expected);
    // `out` is cleared first, but on a failure part way through it keeps the elements already
    // read.
    out->clear();
    for (const QJsonValue &item : array) {
        if (!item.isDouble() || qAbs(item.toDouble()) > maxLengthMm)
            return invalid(where, key, expected);
        out->append(item.toDouble());
    }
    return true;
}

// Names may not contain a dot, because dots separate "Report.Page" in includes and
// "Connection.Column" in fields.
bool Parser::readName(const QJsonObject &object, const QString &where, bool required, QString *out)
{
    const QJsonValue value = object.value(QLatin1String("name"));
    if (value.isUndefined() && !required)
        return true;
    if (value.isUndefined())
        return fail(where, tr("die Eigenschaft \"name\" fehlt"));
    const QString name = value.toString();
    if (!value.isString() || name.isEmpty() || name.contains(QLatin1Char('.')))
        return invalid(where, str("name"), tr("ein nicht leerer Name ohne Punkt"));
    *out = name;
    return true;
}

// The family is only read here. It is checked against the installed fonts when a component's font
// is resolved.
bool Parser::readFont(const QJsonObject &object, const QString &where, FontProps *out)
{
    const QJsonValue value = object.value(QLatin1String("font"));
    if (value.isUndefined())
        return true;
    if (!value.isObject())
        return invalid(where, str("font"), tr("ein Objekt mit family, size, bold, italic"));
    const QJsonObject font = value.toObject();
    const QString fontWhere = where + tr(", Schrift");
    return checkKeys(font, keyList({"family", "size", "bold", "italic"}), fontWhere) &&
           readString(font, str("family"), fontWhere, &out->family) &&
           readNumber(font, str("size"), fontWhere, 1, 500, &out->size) &&
           readBool(font, str("bold"), fontWhere, &out->bold) &&
           readBool(font, str("italic"), fontWhere, &out->italic);
}

// Keys absent from the object are left unset, so the caller's merge can fill them. A non-string
// align or valign turns into an empty string and fails as an unknown value.
bool Parser::readStyleProps(const QJsonObject &object, const QString &where, StyleProps *out)
{
    if (!readFont(object, where, &out->font) || !readColor(object, str("color"), where, &out->color) ||
        !readBool(object, str("wrap"), where, &out->wrap) ||
        !readNumber(object, str("lineWidth"), where, 0, 50, &out->lineWidth) ||
        !readColor(object, str("fill"), where, &out->fill))
        return false;
    const QJsonValue align = object.value(QLatin1String("align"));
    if (!align.isUndefined()) {
        const QString text = align.toString();
        if (text == QLatin1String("left"))
            out->align = DocumentItem::Align::Left;
        else if (text == QLatin1String("center"))
            out->align = DocumentItem::Align::Center;
        else if (text == QLatin1String("right"))
            out->align = DocumentItem::Align::Right;
        else
            return invalid(where, str("align"), tr("\"left\", \"center\" oder \"right\""));
    }
    const QJsonValue valign = object.value(QLatin1String("valign"));
    if (!valign.isUndefined()) {
        const QString text = valign.toString();
        if (text == QLatin1String("top"))
            out->valign = VAlign::Top;
        else if (text == QLatin1String("middle"))
            out->valign = VAlign::Middle;
        else if (text == QLatin1String("bottom"))
            out->valign = VAlign::Bottom;
        else
            return invalid(where, str("valign"), tr("\"top\", \"middle\" oder \"bottom\""));
    }
    return true;
}

// Every check runs in order and returns at the first failure. `model` receives reports as they are
// parsed and its connection names only at the end.
bool Parser::parse(const QByteArray &content, ProjectModel *model)
{
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(content, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        const QByteArray before = content.left(parseError.offset);
        const int line = int(before.count('\n')) + 1;
        const int column = int(before.size() - before.lastIndexOf('\n'));
        m_error = tr("Berichtsprojekt \"%1\": Syntaxfehler in Zeile %2, Spalte %3 (%4).")
                      .arg(QDir::toNativeSeparators(m_file))
                      .arg(line)
                      .arg(column)
                      .arg(parseError.errorString());
        return false;
    }
    const QString where = tr("Projekt");
    const QJsonObject root = json.object();
    // An array at the root gives an empty object, so it fails the tag check as well.
    if (!json.isObject() || root.value(QLatin1String("format")).toString() != QLatin1String(formatTag))
        return fail(
            where,
            tr("die Datei ist kein Berichtsprojekt (\"format\" muss \"%1\" sein)").arg(str(formatTag)));
    // A missing or non-numeric version reads as -1 and fails. The key check comes after this, so
    // an unsupported version is reported first.
    if (root.value(QLatin1String("version")).toInt(-1) != formatVersion)
        return fail(where, tr("die Formatversion %1 wird nicht unterstützt (erwartet: %2)")
                               .arg(root.value(QLatin1String("version")).toVariant().toString())
                               .arg(formatVersion));
    if (!checkKeys(root, keyList({"format", "version", "font", "styles", "connections", "reports"}), where))
        return false;

    // Built-in values under everything. Fill has none, so a box without a fill stays unfilled.
    m_defaults.font.family = defaultFontFamily();
    m_defaults.font.size = 10;
    m_defaults.font.bold = false;
    m_defaults.font.italic = false;
    m_defaults.color = QColor(Qt::black);
    m_defaults.align = DocumentItem::Align::Left;
    m_defaults.valign = VAlign::Top;
    m_defaults.wrap = true;
    m_defaults.lineWidth = 0.2;
    FontProps projectFont;
    if (!readFont(root, where, &projectFont))
        return false;
    // The project's "font" overrides the built-in font field by field. Example: a project font
    // with only size 11 keeps the default family, not bold and not italic.
    projectFont.mergeOver(m_defaults.font);
    m_defaults.font = projectFont;

    // Styles are read before the reports so components can name them. A style cannot name another
    // style, because "style" is not an allowed style key.
    if (!parseStyles(root))
        return false;

    const QJsonValue connections = root.value(QLatin1String("connections"));
    if (!connections.isUndefined() && !connections.isArray())
        return invalid(where, str("connections"), tr("eine Liste von Namen"));
    // Connection names must be non-empty strings without a dot and without repeats. Their order is
    // kept in model->connections.
    for (const QJsonValue &connection : connections.toArray()) {
        const QString name = connection.toString();
        if (!connection.isString() || name.isEmpty() || name.contains(QLatin1Char('.')))
            return invalid(where, str("connections"), tr("eine Liste von Namen"));
        if (m_connections.contains(name))
            return fail(where, tr("die Datenverbindung \"%1\" ist doppelt angegeben").arg(name));
        m_connections << name;
    }

    const QJsonValue reports = root.value(QLatin1String("reports"));
    if (!reports.isArray() || reports.toArray().isEmpty())
        return fail(where, tr("das Projekt enthält keinen Bericht (\"reports\")"));
    const QJsonArray reportArray = reports.toArray();
    for (int i = 0; i < reportArray.size(); ++i) {
        if (!parseReport(reportArray.at(i), i, model))
            return false;
    }
    // Includes are resolved only now, so a page may include a page of a report that comes later in
    // the file.
    if (!resolveIncludes(model))
        return false;
    model->connections = m_connections;
    return true;
}

bool Parser::parseStyles(const QJsonObject &root)
{
    const QJsonValue styles = root.value(QLatin1String("styles"));
    if (styles.isUndefined())
        return true;
    if (!styles.isObject())
        return invalid(tr("Projekt"), str("styles"), tr("ein Objekt mit Stilen nach Namen"));
    const QJsonObject styleObject = styles.toObject();
    // Every key of "styles" names a style, and each style is checked against its own allowed keys.
    for (auto it = styleObject.begin(); it != styleObject.end(); ++it) {
        const QString where = tr("Stil \"%1\"").arg(it.key());
        if (!it.value().isObject())
            return fail(where, tr("ein Stil muss ein Objekt sein"));
        const QJsonObject style = it.value().toObject();
        StyleProps props;
        if (!checkKeys(style, keyList({"font", "color", "align", "valign", "wrap", "lineWidth", "fill"}),
                       where) ||
            !readStyleProps(style, where, &props))
            return false;
        m_styles.insert(it.key(), props);
    }
    return true;
}

bool Parser::parseReport(const QJsonValue &value, int index, ProjectModel *model)
{
    // Until the name has been read, errors name the report by its 1-based position.
    QString where = tr("Bericht %1").arg(index + 1);
    if (!value.isObject())
        return fail(where, tr("ein Bericht muss ein Objekt sein"));
    const QJsonObject object = value.toObject();
    QString name;
    if (!readName(object, where, true, &name))
        return false;
    where = tr("Bericht \"%1\"").arg(name);
    if (!checkKeys(object, keyList({"name", "pages"}), where))
        return false;
    // Duplicate names are checked only against the reports already parsed, which covers every pair
    // once.
    for (const auto &report : model->reports) {
        if (report->name() == name)
            return fail(where, tr("der Name \"%1\" ist doppelt vergeben").arg(name));
    }
    auto report = std::make_unique<Component>(Component::Type::Report, name, nullptr);
    // A missing or non-array "pages" reads as an empty array and is reported as a report without
    // pages.
    const QJsonArray pages = object.value(QLatin1String("pages")).toArray();
    if (pages.isEmpty())
        return fail(where, tr("der Bericht hat keine Seite (\"pages\")"));
    for (int i = 0; i < pages.size(); ++i) {
        if (!parsePage(pages.at(i), i, report.get()))
            return false;
    }
    // The report joins the model only after all of its pages have parsed.
    model->reports.push_back(std::move(report));
    return true;
}

bool Parser::parsePage(const QJsonValue &value, int index, Component *report)
{
    const QString reportWhere = tr("Bericht \"%1\"").arg(report->name());
    QString where = reportWhere + QStringLiteral(", ") + tr("Seite %1").arg(index + 1);
    if (!value.isObject())
        return fail(where, tr("eine Seite muss ein Objekt sein"));
    const QJsonObject object = value.toObject();
    QString name;
    if (!readName(object, where, true, &name))
        return false;
    where = reportWhere + QStringLiteral(", ") + tr("Seite \"%1\"").arg(name);
    if (!checkKeys(object, keyList({"name", "size", "orientation", "margins", "include", "components"}),
                   where))
        return false;
    if (report->child(name))
        return fail(where, tr("der Name \"%1\" ist doppelt vergeben").arg(name));
    // The page is added to its report before its size and components are read, so the page pointer
    // can key the include and location tables.
    Component *page = report->addChild(std::make_unique<Component>(Component::Type::Page, name, report));
    ComponentLayout &setup = page->setup();

    const QJsonValue size = object.value(QLatin1String("size"));
    const QString sizeExpected = tr("\"A4\", \"A5\", \"Letter\" oder [Breite, Höhe] in mm");
    // A missing size means A4. An array's toString() is empty, so arrays fall through to their own
    // branch, and any other string is rejected.
    if (size.isUndefined() || size.toString() == QLatin1String("A4")) {
        setup.pageSize = QSizeF(210, 297);
    } else if (size.toString() == QLatin1String("A5")) {
        setup.pageSize = QSizeF(148, 210);
    } else if (size.toString() == QLatin1String("Letter")) {
        setup.pageSize = QSizeF(215.9, 279.4);
    } else if (size.isArray()) {
        QVector<double> numbers;
        if (!readNumbers(object, str("size"), where, 2, sizeExpected, &numbers))
            return false;
        // A custom page must be from 10 to 2000 mm on each side.
        if (numbers.at(0) < 10 || numbers.at(1) < 10 || numbers.at(0) > 2000 || numbers.at(1) > 2000)
            return invalid(where, str("size"), sizeExpected);
        setup.pageSize = QSizeF(numbers.at(0), numbers.at(1));
    } else {
        return invalid(where, str("size"), sizeExpected);
    }
    const QJsonValue orientation = object.value(QLatin1String("orientation"));
    // The size is swapped only when its shape disagrees: A4 landscape becomes 297 × 210, and [300,
    // 200] with "portrait" becomes 200 × 300. Without an orientation the size stays as given, and
    // a square page is never swapped.
    if (orientation.toString() == QLatin1String("landscape")) {
        if (setup.pageSize.width() < setup.pageSize.height())
            setup.pageSize.transpose();
    } else if (orientation.toString() == QLatin1String("portrait")) {
        if (setup.pageSize.width() > setup.pageSize.height())
            setup.pageSize.transpose();
    } else if (!orientation.isUndefined()) {
        return invalid(where, str("orientation"), tr("\"portrait\" oder \"landscape\""));
    }

    const QJsonValue margins = object.value(QLatin1String("margins"));
    const QString marginsExpected = tr("eine Zahl oder [links, oben, rechts, unten] in mm");
    // A single number is used for all four margins. Array order is left, top, right, bottom.
    if (margins.isDouble()) {
        const double all = margins.toDouble();
        setup.margins = QMarginsF(all, all, all, all);
    } else if (margins.isArray()) {
        QVector<double> numbers;
        if (!readNumbers(object, str("margins"), where, 4, marginsExpected, &numbers))
            return false;
        setup.margins = QMarginsF(numbers.at(0), numbers.at(1), numbers.at(2), numbers.at(3));
    } else if (!margins.isUndefined()) {
        return invalid(where, str("margins"), marginsExpected);
    }
    // Single-number margins are bounded only here: no negative margin, and a content area of
    // positive width and height. Example: A4 with margins of 105 leaves a width of 0 and is
    // rejected.
    const QRectF content = QRectF(QPointF(), setup.pageSize).marginsRemoved(setup.margins);
    if (setup.margins.left() < 0 || setup.margins.top() < 0 || setup.margins.right() < 0 ||
        setup.margins.bottom() < 0 || content.width() <= 0 || content.height() <= 0)
        return invalid(where, str("margins"), marginsExpected);

    const QJsonValue include = object.value(QLatin1String("include"));
    if (!include.isUndefined() && !include.isArray())
        return invalid(where, str("include"), tr("eine Liste von Seiten wie \"Bericht.Seite\""));
    // Entries must be strings but are not checked for form here; resolveIncludes does that.
    QStringList includes;
    for (const QJsonValue &entry : include.toArray()) {
        if (!entry.isString())
            return invalid(where, str("include"), tr("eine Liste von Seiten wie \"Bericht.Seite\""));
        includes << entry.toString();
    }
    // Every page gets an entry, also an empty one, so resolveIncludes finds a location for it.
    m_includeNames.insert(page, includes);
    m_pageWhere.insert(page, where);

    // "components" is optional, and a page without components is allowed.
    const QJsonValue components = object.value(QLatin1String("components"));
    if (!components.isUndefined() && !components.isArray())
        return invalid(where, str("components"), tr("eine Liste von Komponenten"));
    const QJsonArray componentArray = components.toArray();
    for (int i = 0; i < componentArray.size(); ++i) {
        if (!parseComponent(componentArray.at(i), i, page, where))
            return false;
    }
    return true;
}

bool Parser::parseComponent(const QJsonValue &value, int index, Component *page, const QString &pageWhere)
{
    // Components are named by their 1-based position until a name is known. Unnamed components are
    // never checked for duplicates.
    QString where = pageWhere + QStringLiteral(", ") + tr("Komponente %1").arg(index + 1);
    if (!value.isObject())
        return fail(where, tr("eine Komponente muss ein Objekt sein"));
    const QJsonObject object = value.toObject();
    QString name;
    if (!readName(object, where, false, &name))
        return false;
    if (!name.isEmpty())
        where = pageWhere + QStringLiteral(", ") + tr("Komponente \"%1\"").arg(name);
    if (!name.isEmpty() && page->child(name))
        return fail(where, tr("der Name \"%1\" ist doppelt vergeben").arg(name));

    const QJsonValue typeValue = object.value(QLatin1String("type"));
    if (typeValue.isUndefined())
        return fail(where, tr("die Eigenschaft \"type\" fehlt"));
    const QString typeName = typeValue.toString();
    // The type fixes which keys are allowed; type, name and style are allowed for every type.
    const QStringList common = keyList({"type", "name", "style"});
    const QStringList textKeys =
        keyList({"rect", "font", "color", "align", "valign", "wrap", "grow", "maxHeight"});
    Component::Type type;
    QStringList allowed;
    if (typeName == QLatin1String("text")) {
        type = Component::Type::Text;
        allowed = textKeys + keyList({"text"});
    } else if (typeName == QLatin1String("dataText")) {
        type = Component::Type::DataText;
        allowed = textKeys + keyList({"param", "field"});
    } else if (typeName == QLatin1String("line")) {
        type = Component::Type::Line;
        allowed = keyList({"line", "color", "lineWidth"});
    } else if (typeName == QLatin1String("box")) {
        type = Component::Type::Box;
        allowed = keyList({"rect", "color", "lineWidth", "fill"});
    } else if (typeName == QLatin1String("image")) {
        type = Component::Type::Image;
        allowed = keyList({"rect", "file"});
    } else if (typeName == QLatin1String("graphic")) {
        type = Component::Type::Graphic;
        allowed = keyList({"rect", "field"});
    } else {
        return fail(where, tr("unbekannter Komponententyp \"%1\" (bekannt: text, dataText, line, box, image, "
                              "graphic)")
                               .arg(typeValue.isString() ? typeName : typeValue.toVariant().toString()));
    }
    if (!checkKeys(object, common + allowed, where))
        return false;

    // The component joins the page only at the end, so one that fails is dropped with this
    // pointer.
    auto component = std::make_unique<Component>(type, name, page);
    ComponentLayout &setup = component->setup();

    StyleProps props;
    // Keys the type does not allow were already refused by checkKeys, so only the allowed style
    // keys can be found here.
    if (!readStyleProps(object, where, &props))
        return false;
    std::optional<QString> styleName;
    if (!readString(object, str("style"), where, &styleName))
        return false;
    if (styleName) {
        if (!m_styles.contains(*styleName))
            return fail(where, tr("den Stil \"%1\" gibt es nicht").arg(*styleName));
        // Precedence is component, then style, then defaults. Example: a style giving a colour and
        // a component giving size 12 produce size 12, the style's colour and the project's family.
        props.mergeOver(m_styles.value(*styleName));
    }
    props.mergeOver(m_defaults);
    // Every optional is set after merging over m_defaults, so these dereferences hold. The family
    // is replaced by an installed one before layout measures with it.
    setup.font.family = resolveFontFamily(*props.font.family);
    setup.font.pointSize = *props.font.size;
    setup.font.bold = *props.font.bold;
    setup.font.italic = *props.font.italic;
    setup.color = *props.color;
    setup.align = *props.align;
    setup.valign = *props.valign;
    setup.wrap = *props.wrap;
    setup.lineWidth = *props.lineWidth;
    // Without a fill anywhere in the chain, `setup.fill` stays an invalid QColor, which means no
    // fill.
    if (props.fill)
        setup.fill = *props.fill;

    if (type == Component::Type::Line) {
        QVector<double> numbers;
        if (!readNumbers(object, str("line"), where, 4, tr("[x1, y1, x2, y2] in mm"), &numbers))
            return false;
        setup.line = QLineF(numbers.at(0), numbers.at(1), numbers.at(2), numbers.at(3));
        // Style values allow a line width of 0, which suits a box without a border, but a line
        // must be visible.
        if (setup.lineWidth <= 0)
            return invalid(where, str("lineWidth"), tr("eine Zahl über 0"));
    } else {
        QVector<double> numbers;
        if (!readNumbers(object, str("rect"), where, 4, tr("[x, y, Breite, Höhe] in mm"), &numbers))
            return false;
        setup.rect = QRectF(numbers.at(0), numbers.at(1), numbers.at(2), numbers.at(3));
        // Only boxes may have zero width or height, for example as a flat rule. A negative width
        // or height is refused for every type.
        const bool mayBeFlat = type == Component::Type::Box;
        if (numbers.at(2) < 0 || numbers.at(3) < 0 ||
            (!mayBeFlat && (numbers.at(2) <= 0 || numbers.at(3) <= 0)))
            return invalid(where, str("rect"),
                           tr("[x, y, Breite, Höhe] in mm mit positiver Breite und Höhe"));
    }

    if (type == Component::Type::Text || type == Component::Type::DataText) {
        std::optional<bool> grow;
        std::optional<double> maxHeight;
        if (!readBool(object, str("grow"), where, &grow) ||
            !readNumber(object, str("maxHeight"), where, 0, maxLengthMm, &maxHeight))
            return false;
        // Growth is off unless asked for, and a maxHeight of 0 means no limit. A positive
        // maxHeight below the rect height is refused. Example: a rect height of 10 with maxHeight
        // 8 fails.
        setup.grow = grow.value_or(false);
        setup.maxHeight = maxHeight.value_or(0);
        if (setup.maxHeight > 0 && setup.maxHeight < setup.rect.height())
            return invalid(where, str("maxHeight"), tr("eine Zahl nicht unter der Höhe aus \"rect\""));
    }
    if (type == Component::Type::Text) {
        std::optional<QString> text;
        if (!readString(object, str("text"), where, &text))
            return false;
        // A text without "text" prints empty.
        setup.text = text.value_or(QString());
    } else if (type == Component::Type::DataText) {
        std::optional<QString> param;
        if (!readString(object, str("param"), where, &param))
            return false;
        const bool hasField = object.contains(QLatin1String("field"));
        // Exactly one source is allowed: both "param" and "field", or neither, fails.
        if (param.has_value() == hasField)
            return fail(where,
                        tr("ein Datentext braucht genau eine der Eigenschaften \"param\" und \"field\""));
        if (param) {
            if (param->isEmpty())
                return invalid(where, str("param"), tr("ein Parametername"));
            setup.param = *param;
        } else if (!parseField(object, where, &setup)) {
            return false;
        }
    } else if (type == Component::Type::Graphic) {
        if (!object.contains(QLatin1String("field")))
            return fail(where, tr("die Eigenschaft \"field\" fehlt"));
        if (!parseField(object, where, &setup))
            return false;
    } else if (type == Component::Type::Image) {
        std::optional<QString> file;
        if (!readString(object, str("file"), where, &file))
            return false;
        // An image needs a non-empty file; its bytes are read now and kept in the model.
        if (!file || file->isEmpty())
            return fail(where, tr("die Eigenschaft \"file\" fehlt"));
        if (!loadPicture(*file, where, &setup))
            return false;
    }
    page->addChild(std::move(component));
    return true;
}

// Splits at the first dot: "orders.total" gives connection "orders" and column "total", and
// "a.b.c" gives "a" and "b.c". No dot, a leading dot or a trailing dot is refused.
bool Parser::parseField(const QJsonObject &object, const QString &where, ComponentLayout *setup)
{
    const QString field = object.value(QLatin1String("field")).toString();
    const int dot = field.indexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == field.size() - 1)
        return invalid(where, str("field"), tr("\"Verbindung.Spalte\""));
    setup->connection = field.left(dot);
    setup->column = field.mid(dot + 1);
    // The connection must be declared under "connections". Those are read before any report, so
    // their place in the file does not matter.
    if (!m_connections.contains(setup->connection))
        return fail(
            where,
            tr("die Datenverbindung \"%1\" ist unter \"connections\" nicht angegeben").arg(setup->connection));
    return true;
}

bool Parser::loadPicture(const QString &file, const QString &where, ComponentLayout *setup)
{
    // A relative path is taken from the project file's directory. QDir::filePath keeps an absolute
    // path as it is.
    const QString path = QFileInfo(m_file).dir().filePath(file);
    QFile picture(path);
    if (!picture.open(QIODevice::ReadOnly))
        return fail(where, tr("die Bilddatei \"%1\" kann nicht gelesen werden: %2")
                               .arg(QDir::toNativeSeparators(path), picture.errorString()));
    setup->picture.data = picture.readAll();
    if (!detectPictureFormat(setup->picture.data, &setup->picture.format))
        return fail(where, tr("die Bilddatei \"%1\" ist weder ein SVG- noch ein PNG-Bild")
                               .arg(QDir::toNativeSeparators(path)));
    setup->pictureSize = intrinsicPictureSize(setup->picture.format, setup->picture.data);
    // A picture with an empty intrinsic size counts as damaged, because it could not be fitted
    // into its rect.
    if (setup->pictureSize.isEmpty())
        return fail(where, tr("die Bilddatei \"%1\" ist beschädigt").arg(QDir::toNativeSeparators(path)));
    return true;
}

bool Parser::resolveIncludes(ProjectModel *model)
{
    // A valid path has exactly one dot, since report and page names contain none. A path that
    // fails to resolve gives nullptr.
    auto findPage = [model](const QString &path) -> Component * {
        const QStringList parts = path.split(QLatin1Char('.'));
        if (parts.size() != 2)
            return nullptr;
        for (const auto &report : model->reports) {
            if (report->name() == parts.at(0))
                return report->child(parts.at(1));
        }
        return nullptr;
    };
    for (const auto &report : model->reports) {
        for (const auto &page : report->children()) {
            const QString where = m_pageWhere.value(page.get());
            for (const QString &path : m_includeNames.value(page.get())) {
                Component *included = findPage(path);
                if (!included)
                    return fail(where, tr("die eingebundene Seite \"%1\" gibt es nicht").arg(path));
                // A page may include any page of any report, its own report included.
                page->setup().includes.push_back(included);
            }
        }
    }
    // An include cycle would draw forever; name the include that leads back.
    for (const auto &report : model->reports) {
        for (const auto &page : report->children()) {
            for (Component *direct : page->setup().includes) {
                QVector<Component *> stack{direct};
                QSet<Component *> seen{direct};
                while (!stack.isEmpty()) {
                    Component *current = stack.takeLast();
                    if (current == page.get())
                        return fail(m_pageWhere.value(page.get()),
                                    tr("die Seite bindet sich über \"%1\" selbst ein").arg(direct->path()));
                    for (Component *included : current->setup().includes) {
                        if (!seen.contains(included)) {
                            seen.insert(included);
                            stack.append(included);
                        }
                    }
                }
            }
        }
    }
    return true;
}

} // namespace

// Parses into a local model and moves it into `model` only on success, so a failed parse leaves
// the caller's model unchanged. A fresh Parser per call keeps no state from earlier projects.
bool parseProject(const QByteArray &content, const QString &filePath, ProjectModel *model, QString *error)
{
    Parser parser(filePath);
    ProjectModel parsed;
    if (!parser.parse(content, &parsed)) {
        if (error)
            *error = parser.error();
        return false;
    }
    *model = std::move(parsed);
    return true;
}

} // namespace ReportEngine
