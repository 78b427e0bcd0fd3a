/*
 * Reads a report template, an XML file with a <report> root, into a ReportDefinition, raising a
 * report error that names the file and line of the first fault found. TemplateReader moves one
 * QXmlStreamReader through the file. readReport enforces the declaration order page, parameters,
 * tables, subreports, texts, grids, layout, hands each element to its reader, and recurses for
 * subreports, which share the file and later take the main report's page. Each reader checks
 * attributes against required and optional lists. The names of parameters, tables, table totals,
 * groups, subreports, texts and grids share one case-insensitive namespace per report.
 */
#include "ReportTemplate.h"

#include "ParameterField.h"
#include "ReportError.h"
#include "ReportTable.h"

#include <QFile>
#include <QHash>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QXmlStreamReader>
#include <algorithm>
#include <kainjow/mustache.hpp>
#include <optional>

namespace ReportEngine {

namespace {

// The elements of a report, in the order a report declares them.
enum Stage { PageStage, ParameterStage, TableStage, SubreportStage, TextStage, GridStage, LayoutStage, Done };

// Built once on first use. An element missing from this map is refused by readReport.
const QHash<QString, Stage> &stages()
{
    static const QHash<QString, Stage> map = {
        {QStringLiteral("page"), PageStage},           {QStringLiteral("parameter"), ParameterStage},
        {QStringLiteral("table"), TableStage},         {QStringLiteral("subreport"), SubreportStage},
        {QStringLiteral("text"), TextStage},           {QStringLiteral("grid"), GridStage},
        {QStringLiteral("layout"), LayoutStage},
    };
    return map;
}

const QRegularExpression &identifier()
{
    // Anchored at both ends, so the whole value must match: "patient_id" passes, while
    // "patient-id" and "1st" do not.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern;
}

// Parameter names may start with "@", as the names of procedure arguments do.
const QRegularExpression &parameterName()
{
    static const QRegularExpression pattern(QStringLiteral("^@?[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern;
}

// Keys match case-sensitively, so "Text" is refused. An unknown word gives nullopt, and the caller
// raises with the list of accepted words.
std::optional<ParameterType> parameterType(const QString &text)
{
    static const QHash<QString, ParameterType> types = {
        {QStringLiteral("text"), ParameterType::Text},
        {QStringLiteral("number"), ParameterType::Number},
        {QStringLiteral("date"), ParameterType::Date},
        {QStringLiteral("boolean"), ParameterType::Boolean},
    };
    const auto found = types.constFind(text);
    return found == types.cend() ? std::nullopt : std::optional(*found);
}

std::optional<ColumnFormat> columnFormat(const QString &text)
{
    static const QHash<QString, ColumnFormat> formats = {
        {QStringLiteral("text"), ColumnFormat::Text},
        {QStringLiteral("number"), ColumnFormat::Number},
        {QStringLiteral("money"), ColumnFormat::Money},
        {QStringLiteral("date"), ColumnFormat::Date},
    };
    const auto found = formats.constFind(text);
    return found == formats.cend() ? std::nullopt : std::optional(*found);
}

// The short words select the operators that ReportTable writes into its WHERE clause.
std::optional<Comparison> comparison(const QString &text)
{
    static const QHash<QString, Comparison> comparisons = {
        {QStringLiteral("eq"), Comparison::Equal},      {QStringLiteral("ne"), Comparison::NotEqual},
        {QStringLiteral("lt"), Comparison::Less},       {QStringLiteral("le"), Comparison::LessOrEqual},
        {QStringLiteral("gt"), Comparison::Greater},    {QStringLiteral("ge"), Comparison::GreaterOrEqual},
    };
    const auto found = comparisons.constFind(text);
    return found == comparisons.cend() ? std::nullopt : std::optional(*found);
}

// Unlike the other lookups, this one lower-cases the text first, so "Letter", "LETTER" and "a4"
// all match.
std::optional<QPageSize::PageSizeId> namedPageSize(const QString &text)
{
    static const QHash<QString, QPageSize::PageSizeId> sizes = {
        {QStringLiteral("letter"), QPageSize::Letter}, {QStringLiteral("legal"), QPageSize::Legal},
        {QStringLiteral("folio"), QPageSize::Folio},   {QStringLiteral("a4"), QPageSize::A4},
        {QStringLiteral("a5"), QPageSize::A5},
    };
    const auto found = sizes.constFind(text.toLower());
    return found == sizes.cend() ? std::nullopt : std::optional(*found);
}

// A length such as "8.5in", "140mm", "1.5cm" or "36pt", in points.
std::optional<qreal> points(const QString &text)
{
    // A number with an optional fraction, or a leading "." as in ".5", then optional spaces and a
    // lower-case unit. There is no sign, so a negative length never matches.
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(\d+(?:\.\d*)?|\.\d+)\s*(in|mm|cm|pt)\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    static const QHash<QString, qreal> pointsPerUnit = {
        {QStringLiteral("in"), 72.0},
        {QStringLiteral("mm"), 72.0 / 25.4},
        {QStringLiteral("cm"), 72.0 / 2.54},
        {QStringLiteral("pt"), 1.0},
    };
    // For "8.5in" this gives 8.5 × 72 = 612 points; for "140mm" it gives 140 × 72 / 25.4 ≈ 396.85
    // points.
    return match.captured(1).toDouble() * pointsPerUnit.value(match.captured(2));
}

// The number of line breaks in the first `length` bytes of the UTF-8 text.
int lineBreaks(const std::string &text, std::size_t length)
{
    // The length is clamped to the text's size, so a position past the end counts the whole text.
    // Only "\n" is counted.
    return int(std::count(text.begin(), text.begin() + qMin(length, text.size()), '\n'));
}

// Letter, portrait, with 36 pt (half-inch) margins. A report that declares no <page> keeps this
// layout.
QPageLayout defaultPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                       QPageLayout::Point);
}

// Holds the path used in messages and the one XML reader that every read method advances. Each
// method starts with the reader on its element's start and leaves it on that element's end.
class TemplateReader
{
public:
    explicit TemplateReader(QString path)
        : m_path(std::move(path))
    {
    }

    ReportDefinition read();

private:
    // Takes the reader's current line, so it belongs only where the reader still stands at the
    // offending element.
    [[noreturn]] void fail(const QString &message) const { failAt(int(m_xml.lineNumber()), message); }
    // Takes an explicit line for faults found after the reader has moved on, as with faults inside
    // the layout.
    [[noreturn]] void failAt(int line, const QString &message) const
    {
        RaiseReportError(QStringLiteral("The report template %1, line %2: %3").arg(m_path).arg(line).arg(message));
    }

    bool nextChild();
    void noChildren();
    QXmlStreamAttributes attributes(const QStringList &required, const QStringList &optional = {});
    QString nameOf(const QXmlStreamAttributes &attributes, const QString &key = QStringLiteral("name"));
    QString columnOf(const QXmlStreamAttributes &attributes, const QString &key = QStringLiteral("column"));
    void declare(QHash<QString, int> &names, const QString &name);
    QString parameterReference(const ReportDefinition &report, const QString &name);

    void readReport(ReportDefinition &report);
    QPageLayout readPage();
    ParameterDefinition readParameter();
    TableDefinition readTable(const ReportDefinition &report, QHash<QString, int> &names);
    void readTableElement(TableDefinition &table, const ReportDefinition &report, QHash<QString, int> &names);
    TextDefinition readText();
    GridDefinition readGrid(const ReportDefinition &report);
    GridCell readGridCell();
    void readLayout(ReportDefinition &report);

    QString m_path;
    QXmlStreamReader m_xml;
};

ReportDefinition TemplateReader::read()
{
    QFile file(m_path);
    if (!file.exists())
        RaiseReportError(QStringLiteral("The report template %1 was not found.").arg(m_path));
    if (!file.open(QIODevice::ReadOnly))
        RaiseReportError(QStringLiteral("The report template %1 cannot be read: %2").arg(m_path, file.errorString()));
    // The file lives only for this call, and all reading happens before it returns.
    m_xml.setDevice(&file);
    // An empty file, or one holding no element, fails here.
    if (!nextChild())
        fail(QStringLiteral("the file holds no report."));
    if (m_xml.name() != QLatin1String("report"))
        fail(QStringLiteral("the file holds <%1> where a <report> was expected.").arg(m_xml.name()));
    // The root takes no attributes, so any attribute on it raises.
    attributes({});
    ReportDefinition report;
    report.fileName = m_path;
    report.pageLayout = defaultPageLayout();
    readReport(report);
    // readReport refuses <page> inside a subreport, so each subreport gets the main report's page
    // layout once the whole report has been read.
    for (ReportDefinition &subreport : report.subreports)
        subreport.pageLayout = report.pageLayout;
    // After </report> only non-element content may follow; any further start element raises.
    while (!m_xml.atEnd()) {
        m_xml.readNext();
        if (m_xml.isStartElement())
            fail(QStringLiteral("<%1> stands after the end of the report.").arg(m_xml.name()));
    }
    // A parse error met while skipping the trailing content surfaces here.
    if (m_xml.hasError())
        fail(m_xml.errorString());
    return report;
}

bool TemplateReader::nextChild()
{
    // readNextStartElement returns false both at the parent's end element and on a parse error.
    // Checking hasError turns the error into a failure instead of a report that is silently cut
    // short.
    const bool found = m_xml.readNextStartElement();
    if (m_xml.hasError())
        fail(m_xml.errorString());
    return found;
}

void TemplateReader::noChildren()
{
    // The name is taken first because nextChild moves the reader onto any child. When there is no
    // child, the reader ends on this element's end.
    const QString element = m_xml.name().toString();
    if (nextChild())
        fail(QStringLiteral("<%1> cannot hold <%2>.").arg(element, m_xml.name()));
}

QXmlStreamAttributes TemplateReader::attributes(const QStringList &required, const QStringList &optional)
{
    // Keys are qualified names, so a prefixed attribute never matches a plain key. An unknown key
    // is reported before a missing one.
    const QXmlStreamAttributes given = m_xml.attributes();
    for (const QXmlStreamAttribute &attribute : given) {
        const QString key = attribute.qualifiedName().toString();
        if (!required.contains(key) && !optional.contains(key))
            fail(QStringLiteral("<%1> has no attribute %2.").arg(m_xml.name(), key));
    }
    for (const QString &key : required) {
        if (!given.hasAttribute(key))
            fail(QStringLiteral("<%1> needs the attribute %2.").arg(m_xml.name(), key));
    }
    return given;
}

QString TemplateReader::nameOf(const QXmlStreamAttributes &attributes, const QString &key)
{
    // An absent key reads as an empty string, which the pattern refuses.
    const QString name = attributes.value(key).toString();
    if (!identifier().match(name).hasMatch())
        fail(QStringLiteral("\"%1\" is not a name: a name is letters, digits and \"_\", starting with a letter.")
                 .arg(name));
    return name;
}

QString TemplateReader::columnOf(const QXmlStreamAttributes &attributes, const QString &key)
{
    // Columns are kept in lower case to match the lower-cased names that ReportTable gives a
    // result's columns.
    return nameOf(attributes, key).toLower();
}

void TemplateReader::declare(QHash<QString, int> &names, const QString &name)
{
    // Entries are keyed in lower case with the declaring line, so "Visits" after "visits" raises,
    // and the message points to the first declaration.
    const QString key = name.toLower();
    if (names.contains(key))
        fail(QStringLiteral("the name %1 is already used on line %2.").arg(name).arg(names.value(key)));
    names.insert(key, int(m_xml.lineNumber()));
}

QString TemplateReader::parameterReference(const ReportDefinition &report, const QString &name)
{
    // Only parameters already read are found. readReport places parameters before tables, so a
    // table can refer to any parameter of its report. The declared spelling is returned, so a
    // reference "Patient" to the parameter "patient" yields "patient".
    for (const ParameterDefinition &parameter : report.parameters) {
        if (parameter.name.compare(name, Qt::CaseInsensitive) == 0)
            return parameter.name;
    }
    fail(QStringLiteral("the report has no parameter %1.").arg(name));
}

void TemplateReader::readReport(ReportDefinition &report)
{
    // A subreport is recognised by the name its caller sets before recursing; the main report's
    // name stays empty.
    const bool isSubreport = !report.name.isEmpty();
    QHash<QString, int> names;
    // A subreport has no page, so its order starts at the parameters.
    Stage stage = isSubreport ? ParameterStage : PageStage;
    while (nextChild()) {
        const QString element = m_xml.name().toString();
        const auto found = stages().constFind(element);
        // A subreport refuses <page>, <subreport> and <grid>, so nesting stops at one level.
        if (found == stages().cend()
            || (isSubreport && (*found == PageStage || *found == SubreportStage || *found == GridStage)))
            fail(QStringLiteral("a %1 cannot hold <%2>.")
                     .arg(isSubreport ? QStringLiteral("subreport") : QStringLiteral("report"), element));
        // Stages only move forward, so an element whose stage is below the current one comes too
        // late: a <table> after a <text> fails. A second <page> or <layout> fails as well, because
        // each moves the stage past itself. Parameters, tables, subreports, texts and grids may
        // repeat.
        if (*found < stage)
            fail(QStringLiteral("<%1> stands out of order: a report declares its <page>, <parameter>s, <table>s, "
                                "<subreport>s, <text>s, <grid>s and <layout> in this order, the page and the layout once.")
                     .arg(element));
        switch (*found) {
        case PageStage:
            report.pageLayout = readPage();
            stage = ParameterStage;
            break;
        case ParameterStage: {
            report.parameters.append(readParameter());
            declare(names, report.parameters.last().name);
            stage = ParameterStage;
            break;
        }
        case TableStage:
            report.tables.append(readTable(report, names));
            stage = TableStage;
            break;
        case SubreportStage: {
            ReportDefinition subreport;
            subreport.fileName = m_path;
            // The subreport's name is declared among this report's names, while its contents get
            // their own namespace inside the recursive call. fileName is the same file, so its
            // messages point here too.
            subreport.name = nameOf(attributes({QStringLiteral("name")}));
            declare(names, subreport.name);
            readReport(subreport);
            report.subreports.push_back(std::move(subreport));
            stage = SubreportStage;
            break;
        }
        case TextStage:
            report.texts.append(readText());
            declare(names, report.texts.last().name);
            stage = TextStage;
            break;
        case GridStage:
            report.grids.append(readGrid(report));
            declare(names, report.grids.last().name);
            stage = GridStage;
            break;
        case LayoutStage:
            readLayout(report);
            stage = Done;
            break;
        case Done:
            break;
        }
    }
    // Only the layout sets Done, so a report or subreport that ends without one raises.
    if (stage != Done)
        fail(QStringLiteral("the %1 has no <layout>.")
                 .arg(isSubreport ? QStringLiteral("subreport ") + report.name : QStringLiteral("report")));
}

QPageLayout TemplateReader::readPage()
{
    const QXmlStreamAttributes given =
        attributes({}, {QStringLiteral("size"), QStringLiteral("width"), QStringLiteral("height"),
                        QStringLiteral("orientation"), QStringLiteral("margins")});
    const bool named = given.hasAttribute(QStringLiteral("size"));
    const bool measured = given.hasAttribute(QStringLiteral("width")) || given.hasAttribute(QStringLiteral("height"));
    // Exactly one form is allowed: a page giving both a size and a measurement, or neither,
    // raises.
    if (named == measured)
        fail(QStringLiteral("<page> gives either a size or a width and a height."));
    QPageSize size;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    if (named) {
        const auto id = namedPageSize(given.value(QStringLiteral("size")).toString());
        if (!id)
            fail(QStringLiteral("the page size is one of Letter, Legal, Folio, A4 and A5."));
        size = QPageSize(*id);
        // orientation applies only to a named size. Its words are lower-case, and an absent
        // orientation means portrait.
        const QString turn = given.value(QStringLiteral("orientation")).toString();
        if (turn == QLatin1String("landscape"))
            orientation = QPageLayout::Landscape;
        else if (!turn.isEmpty() && turn != QLatin1String("portrait"))
            fail(QStringLiteral("the orientation is portrait or landscape."));
    } else {
        if (given.hasAttribute(QStringLiteral("orientation")))
            fail(QStringLiteral("a page given by its width and height has no orientation."));
        const auto width = points(given.value(QStringLiteral("width")).toString());
        const auto height = points(given.value(QStringLiteral("height")).toString());
        // points() never returns a negative, but "0in" still matches, so a zero length is refused
        // here.
        if (!width || !height || *width <= 0 || *height <= 0)
            fail(QStringLiteral("the page's width and height are lengths such as 8.5in, 140mm or 612pt."));
        // A page size is kept upright; a page wider than high is an upright one turned.
        orientation = *width > *height ? QPageLayout::Landscape : QPageLayout::Portrait;
        // A width of 11in and a height of 8.5in give an upright 612 × 792 pt size turned to
        // Landscape.
        size = QPageSize(QSizeF(qMin(*width, *height), qMax(*width, *height)), QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    }
    QMarginsF margins(36, 36, 36, 36);
    if (given.hasAttribute(QStringLiteral("margins"))) {
        // Lengths are separated by spaces; repeated spaces are skipped.
        const QStringList parts =
            given.value(QStringLiteral("margins")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QList<qreal> lengths;
        for (const QString &part : parts) {
            const auto length = points(part);
            if (!length)
                fail(QStringLiteral("the margins are one length, or four: top, right, bottom and left."));
            lengths.append(*length);
        }
        // The attribute lists top, right, bottom and left, while QMarginsF takes left, top, right
        // and bottom, hence the reordering of four lengths.
        if (lengths.size() == 1)
            margins = QMarginsF(lengths[0], lengths[0], lengths[0], lengths[0]);
        else if (lengths.size() == 4)
            margins = QMarginsF(lengths[3], lengths[0], lengths[1], lengths[2]);
        else
            fail(QStringLiteral("the margins are one length, or four: top, right, bottom and left."));
    }
    // Margins are checked against the paper as oriented. fullRect of a landscape Letter page is
    // 792 × 612, so left plus right must stay under 792. The default 36 pt margins on a portrait
    // Letter page give 72 < 612 and 72 < 792.
    QPageLayout layout(size, orientation, QMarginsF(), QPageLayout::Point);
    const QSizeF paper = layout.fullRect(QPageLayout::Point).size();
    if (margins.left() + margins.right() >= paper.width() || margins.top() + margins.bottom() >= paper.height())
        fail(QStringLiteral("the margins leave no room on the page."));
    layout.setMargins(margins);
    noChildren();
    return layout;
}

ParameterDefinition TemplateReader::readParameter()
{
    const QXmlStreamAttributes given =
        attributes({QStringLiteral("name"), QStringLiteral("type")}, {QStringLiteral("default")});
    ParameterDefinition parameter;
    parameter.name = given.value(QStringLiteral("name")).toString();
    // Unlike other names, a parameter may begin with "@". readReport then checks it against the
    // report's other names.
    if (!parameterName().match(parameter.name).hasMatch())
        fail(QStringLiteral("\"%1\" is not a parameter name: letters, digits and \"_\", starting with a letter or "
                            "with \"@\" and a letter.")
                 .arg(parameter.name));
    const auto type = parameterType(given.value(QStringLiteral("type")).toString());
    if (!type)
        fail(QStringLiteral("the type of a parameter is text, number, date or boolean."));
    parameter.type = *type;
    if (given.hasAttribute(QStringLiteral("default"))) {
        // The default is converted with the parameter's own type, and a RuntimeError from
        // ParameterValue is replaced by a message carrying the template's line.
        try {
            parameter.defaultValue =
                ParameterValue(*type, given.value(QStringLiteral("default")).toString(), parameter.name);
        } catch (const RuntimeError &) {
            fail(QStringLiteral("the default of the parameter %1 is not of its type.").arg(parameter.name));
        }
    }
    noChildren();
    return parameter;
}

TableDefinition TemplateReader::readTable(const ReportDefinition &report, QHash<QString, int> &names)
{
    const QXmlStreamAttributes given =
        attributes({QStringLiteral("name"), QStringLiteral("location")}, {QStringLiteral("source")});
    TableDefinition table;
    table.name = nameOf(given);
    declare(names, table.name);
    // "<table>_total" is reserved as well, because the layout sees a table's totals under that
    // name. A text called visits_total therefore clashes with a table called visits.
    declare(names, table.name + QStringLiteral("_total"));
    table.location = given.value(QStringLiteral("location")).toString();
    // The check's own message is kept, but it is reported with the template's path and line.
    try {
        CheckLocation(table.location, table.name);
    } catch (const RuntimeError &e) {
        fail(e.description());
    }
    const QString source = given.value(QStringLiteral("source")).toString();
    // An absent source means a table. procedure changes which child elements readTableElement
    // accepts.
    if (source == QLatin1String("procedure"))
        table.procedure = true;
    else if (!source.isEmpty() && source != QLatin1String("table"))
        fail(QStringLiteral("the source of a table is table or procedure."));
    while (nextChild())
        readTableElement(table, report, names);
    return table;
}

void TemplateReader::readTableElement(TableDefinition &table, const ReportDefinition &report,
                                      QHash<QString, int> &names)
{
    const QString element = m_xml.name().toString();
    // where and order are accepted only for table sources, and argument only for procedures. Any
    // other pairing reaches the final branch and raises.
    if (element == QLatin1String("where") && !table.procedure) {
        const QXmlStreamAttributes given = attributes(
            {QStringLiteral("column"), QStringLiteral("compare"), QStringLiteral("parameter")});
        const auto compare = comparison(given.value(QStringLiteral("compare")).toString());
        if (!compare)
            fail(QStringLiteral("compare is one of eq, ne, lt, le, gt and ge."));
        // The condition's parameter must be a parameter of this report, and it is stored with its
        // declared spelling.
        table.conditions.append({columnOf(given), *compare,
                                 parameterReference(report, given.value(QStringLiteral("parameter")).toString())});
    } else if (element == QLatin1String("order") && !table.procedure) {
        const QXmlStreamAttributes given = attributes({QStringLiteral("column")}, {QStringLiteral("direction")});
        const QString direction = given.value(QStringLiteral("direction")).toString();
        // An absent direction means ascending.
        if (!direction.isEmpty() && direction != QLatin1String("ascending") && direction != QLatin1String("descending"))
            fail(QStringLiteral("the direction is ascending or descending."));
        table.order.append({columnOf(given), direction == QLatin1String("descending")});
    } else if (element == QLatin1String("argument") && table.procedure) {
        const QXmlStreamAttributes given = attributes({QStringLiteral("parameter")});
        table.arguments.append(parameterReference(report, given.value(QStringLiteral("parameter")).toString()));
    } else if (element == QLatin1String("column")) {
        const QXmlStreamAttributes given = attributes({QStringLiteral("name"), QStringLiteral("format")});
        const auto format = columnFormat(given.value(QStringLiteral("format")).toString());
        if (!format)
            fail(QStringLiteral("the format of a column is text, number, money or date."));
        // A second <column> for the same name replaces the earlier format.
        table.formats.insert(columnOf(given, QStringLiteral("name")), *format);
    } else if (element == QLatin1String("sum")) {
        // Duplicate sums are kept. fetch later requires each of them to be a column of the result.
        table.sums.append(columnOf(attributes({QStringLiteral("column")})));
    } else if (element == QLatin1String("group")) {
        const QXmlStreamAttributes given = attributes({QStringLiteral("name"), QStringLiteral("column")});
        table.groups.append({nameOf(given), columnOf(given)});
        // Group names join the report's names, so a group cannot share a name with a table, a text
        // or another group.
        declare(names, table.groups.last().name);
    } else {
        fail(QStringLiteral("a table whose source is %1 cannot hold <%2>.")
                 .arg(table.procedure ? QStringLiteral("a procedure") : QStringLiteral("a table"), element));
    }
    // Every table child must be empty; this call also moves the reader onto the child's end.
    noChildren();
}

TextDefinition TemplateReader::readText()
{
    const QXmlStreamAttributes given = attributes({QStringLiteral("name")}, {QStringLiteral("default")});
    TextDefinition text{nameOf(given), given.value(QStringLiteral("default")).toString()};
    noChildren();
    return text;
}

GridDefinition TemplateReader::readGrid(const ReportDefinition &report)
{
    const QXmlStreamAttributes given =
        attributes({QStringLiteral("name"), QStringLiteral("table")},
                   {QStringLiteral("group"), QStringLiteral("group-total"), QStringLiteral("grand-total")});
    GridDefinition grid;
    grid.name = nameOf(given);
    const QString tableName = given.value(QStringLiteral("table")).toString();
    // The table is matched ignoring case, and the grid keeps the table's declared name. Tables
    // precede grids, so every table of the report is already known here.
    const auto table = std::find_if(report.tables.cbegin(), report.tables.cend(), [&](const TableDefinition &t) {
        return t.name.compare(tableName, Qt::CaseInsensitive) == 0;
    });
    if (table == report.tables.cend())
        fail(QStringLiteral("the report has no table %1.").arg(tableName));
    grid.table = table->name;
    const QString groupName = given.value(QStringLiteral("group")).toString();
    if (!groupName.isEmpty()) {
        // A group is looked up only among the chosen table's groups.
        const auto group = std::find_if(table->groups.cbegin(), table->groups.cend(), [&](const GroupDefinition &g) {
            return g.name.compare(groupName, Qt::CaseInsensitive) == 0;
        });
        if (group == table->groups.cend())
            fail(QStringLiteral("the table %1 has no group %2.").arg(table->name, groupName));
        grid.group = group->name;
    }
    grid.groupTotalLabel = given.value(QStringLiteral("group-total")).toString();
    grid.grandTotalLabel = given.value(QStringLiteral("grand-total")).toString();
    while (nextChild())
        grid.cells.append(readGridCell());
    // A grid needs at least one <cell>.
    if (grid.cells.isEmpty())
        fail(QStringLiteral("the grid %1 has no <cell>.").arg(grid.name));
    return grid;
}

GridCell TemplateReader::readGridCell()
{
    // Only <cell> elements may appear inside a grid.
    if (m_xml.name() != QLatin1String("cell"))
        fail(QStringLiteral("a grid cannot hold <%1>.").arg(m_xml.name()));
    const QXmlStreamAttributes given =
        attributes({QStringLiteral("title"), QStringLiteral("column")}, {QStringLiteral("align")});
    const QString align = given.value(QStringLiteral("align")).toString();
    if (!align.isEmpty() && align != QLatin1String("left") && align != QLatin1String("right"))
        fail(QStringLiteral("the align of a cell is left or right."));
    // The cell is right-aligned only for align="right"; an absent align or "left" gives false.
    GridCell cell{given.value(QStringLiteral("title")).toString(), columnOf(given), align == QLatin1String("right")};
    noChildren();
    return cell;
}

void TemplateReader::readLayout(ReportDefinition &report)
{
    attributes({});
    // The start line is kept so that a fault inside the layout can be counted from it.
    report.layoutLine = int(m_xml.lineNumber());
    // With ErrorOnUnexpectedElement, any child element, such as HTML that is not wrapped in CDATA,
    // becomes an UnexpectedElementError, which the next check turns into a hint.
    const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (m_xml.error() == QXmlStreamReader::UnexpectedElementError)
        fail(QStringLiteral("the layout's HTML stands inside <![CDATA[ and ]]>."));
    if (m_xml.hasError())
        fail(m_xml.errorString());
    // toStdString gives UTF-8, which is the text whose byte offsets the layout's error message
    // counts.
    report.layout = text.toStdString();
    // The layout is parsed once here, so a syntax fault is reported with its place in the
    // template.
    const kainjow::mustache::mustache layout(report.layout);
    if (layout.is_valid())
        return;
    // The layout's own messages end in " at " and the byte where the fault lies.
    static const QRegularExpression position(QStringLiteral(R"(^(.*) at (\d+)$)"));
    const QRegularExpressionMatch match = position.match(QString::fromStdString(layout.error_message()));
    if (!match.hasMatch())
        failAt(report.layoutLine, QString::fromStdString(layout.error_message()));
    failAt(report.layoutLine + lineBreaks(report.layout, match.captured(2).toULongLong()),
           QStringLiteral("the layout is not valid: %1.").arg(match.captured(1)));
}

} // namespace

ReportDefinition ReadTemplate(const QString &path)
{
    QString normalised = path;
    // Backslashes become slashes, so "C:\reports\a.xml" is read, stored as fileName and shown in
    // messages as "C:/reports/a.xml".
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return TemplateReader(normalised).read();
}

} // namespace ReportEngine
