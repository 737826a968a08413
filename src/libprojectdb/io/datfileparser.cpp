/*
 * Turns the text of an entity file into participant records in two stages: the whole content is
 * read, decoded and split into lines, then a loop walks those lines with a cursor and builds one
 * record at a time. A record is a run of three-line properties, a size line that must agree with
 * the number of properties gathered, and a type line. Lookup tables turn property numbers and type
 * texts into columns and codes. Errors and warnings stay in the object, so a caller asks for them
 * after parsing.
 */
#include "libprojectdb/io/datfileparser.h"

#include "libprojectdb/io/metabasemodel.h"
#include "libprojectdb/schema/databaseconstants.h"
#include "libprojectdb/schema/tablecolumns.h"

#include "liblogging/clogger.h"
#include "libmisc/boundedread.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>

using Tavrin::Logging::CLogger;

namespace Tavrin::Database {

namespace {

const QString entityFileLogSource = QStringLiteral("DatFileParser");
const QString entityFileHeader = QStringLiteral("[Corvane.entityfile]");
constexpr int knownPropertyCount = 10;

const QMap<QString, QString> &entityPropertyColumns()
{
    // A function-local static is built once, on the first call, even when parsers on several
    // threads arrive together.
    static const QMap<QString, QString> columns = datFileParticipantFields();
    return columns;
}

const QMap<QString, QString> &entityTypeCodes()
{
    static const QMap<QString, QString> codes = datFileParticipantRoles();
    return codes;
}

const QVariantMap &participantTemplate()
{
    static const QVariantMap values = newRecordTemplate(GetTableColumnList_PARTICIPANT());
    return values;
}

// The line forms; record numbers and property indices are compared as digit texts.
const QRegularExpression &linePattern(int form)
{
    static const QRegularExpression patterns[] = {
            QRegularExpression(QStringLiteral("^([0-9]+)\\\\property\\\\([0-9]+)\\\\code=.*$")),
            QRegularExpression(
                    QStringLiteral("^([0-9]+)\\\\property\\\\([0-9]+)\\\\id=([0-9]+)[ \\t]*$")),
            QRegularExpression(QStringLiteral("^([0-9]+)\\\\property\\\\([0-9]+)\\\\value=(.*)$")),
            QRegularExpression(QStringLiteral("^([0-9]+)\\\\property\\\\size=([0-9]+)$")),
            QRegularExpression(QStringLiteral("^([0-9]+)\\\\type=(.*)$"))};
    return patterns[form];
}

enum LineForm { PropertyStart, PropertyId, PropertyValue, RecordSize, RecordType };

// The match of a line of that form and record number; any record number when it is empty.
QRegularExpressionMatch matchLine(LineForm form, const QString &line, const QString &record)
{
    QRegularExpressionMatch match = linePattern(form).match(line);
    // Digit texts are compared, not numbers, so a record that starts as 1 cannot go on as 01.
    if (match.hasMatch() && !record.isEmpty() && match.captured(1) != record)
        return QRegularExpressionMatch();
    return match;
}

} // namespace

DatFileParser::DatFileParser() = default;

DatFileParser::~DatFileParser()
{
    if (m_file.isOpen())
        m_file.close();
}

void DatFileParser::setError(MetaEnums::Error error)
{
    if (m_error == MetaEnums::NoError)
        m_error = error;
}

void DatFileParser::setWarning(MetaEnums::Warning warning)
{
    if (m_warning == MetaEnums::NoWarning)
        m_warning = warning;
}

bool DatFileParser::openFileRO()
{
    return m_file.open(QIODevice::ReadOnly);
}

QList<Record> DatFileParser::parseRecordsFromFile(const QString &filePath)
{
    m_filePath = filePath;
    m_file.setFileName(filePath);
    // A device or a pipe on the drive would never end; a huge file is no address book.
    const QFileInfo info(filePath);
    if (!info.isFile() || info.size() > MaximumFileSize) {
        CLogger::logMessage(CLogger::Error, entityFileLogSource,
                            QStringLiteral("Entity file refused, not a file or larger than %1 "
                                           "bytes: %2")
                                    .arg(MaximumFileSize)
                                    .arg(filePath));
        setError(MetaEnums::CannotOpenFile);
        return {};
    }
    if (!openFileRO()) {
        setError(MetaEnums::CannotOpenFile);
        return {};
    }
    const QList<Record> records = parseRecords();
    // parseRecords may return records it finished before it met an error. They are dropped here; a
    // caller of parseRecords itself has to look at error().
    return m_error == MetaEnums::NoError ? records : QList<Record>();
}

bool DatFileParser::readLine(QString &line)
{
    // At the end of the lines the argument stays untouched, so it still holds the line read
    // before.
    if (m_nextLine >= m_lines.size())
        return false;
    line = m_lines.at(m_nextLine++);
    return true;
}

QList<Record> DatFileParser::parseRecords()
{
    QList<Record> records;
    // The size test before opening looked at the file system entry, and the file can change until
    // this read, so the size of the bytes really read is tested again below.
    const QByteArray content = Misc::readBounded(m_file, MaximumFileSize);
    m_file.close();
    // Without a state the codec would quietly put replacement characters for bad bytes; the state
    // counts them, and the bytes left over at the end.
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(content.constData(),
                                                                      content.size(), &state);
    // Bytes still pending at the end are a sequence the file cut off.
    if (state.invalidChars > 0 || state.remainingChars > 0 || content.size() > MaximumFileSize) {
        // A guessed encoding would store wrong names; the file is refused as a whole.
        CLogger::logMessage(CLogger::Error, entityFileLogSource,
                            QStringLiteral("Entity file is not UTF-8 text: ") + m_filePath);
        setError(MetaEnums::IncorrectFileFormat);
        return records;
    }
    m_lines = text.split(QLatin1Char('\n'));
    // The text after the last line end is a line only when it is not empty.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    for (QString &line : m_lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The length is taken after the carriage return is gone and counts UTF-16 units. One line
        // that is too long refuses the whole file.
        if (line.size() > MaximumLineLength) {
            setError(MetaEnums::DataStructureError);
            return records;
        }
    }
    m_nextLine = 0;

    QString line;
    if (!readLine(line) || line != entityFileHeader) {
        setError(MetaEnums::IncorrectFileFormat);
        return records;
    }
    QString recordNumber; // empty: any, until a record starts
    bool started = false;
    QMap<QString, QString> properties;
    // The loop body runs at least once. When nothing follows the header, line still holds the
    // header, which fits no line form and ends in DataStructureError.
    bool haveLine = readLine(line);
    do {
        // Between records the number is open, so record numbers need not be consecutive or
        // ascending. Once a property has started, its number binds the lines up to the type line.
        if (!started)
            recordNumber.clear();
        const QRegularExpressionMatch start = matchLine(PropertyStart, line, recordNumber);
        const QRegularExpressionMatch size = matchLine(RecordSize, line, recordNumber);
        if (start.hasMatch()) {
            recordNumber = start.captured(1);
            const QString index = start.captured(2);
            if (!readLine(line))
                break;
            const QRegularExpressionMatch id = matchLine(PropertyId, line, recordNumber);
            // The index of the first line must come back twice: for property 3 the id line has to
            // be numbered 3 and also carry the id 3.
            if (!id.hasMatch() || id.captured(2) != index || id.captured(3) != index) {
                setError(MetaEnums::DataStructureError);
                break;
            }
            started = true;
            if (!readLine(line))
                break;
            const QRegularExpressionMatch value = matchLine(PropertyValue, line, recordNumber);
            // A repeated index is an error, since a second insert would replace the first value
            // and leave the map one short of the size line.
            if (!value.hasMatch() || value.captured(2) != index || properties.contains(index)) {
                setError(MetaEnums::DataStructureError);
                break;
            }
            const QString text = value.captured(3);
            properties.insert(index, text.isNull() ? QString(QLatin1String("")) : text);
        } else if (size.hasMatch() && size.captured(2) == QString::number(properties.size())) {
            // The size has matched the properties gathered so far as text: after ten properties
            // size=10 is accepted, while size=9 or size=010 falls to the error branch. A record
            // without properties may start with its size line, so the number is taken here too.
            recordNumber = size.captured(1);
            QString typeLine;
            const QRegularExpressionMatch type =
                    readLine(typeLine) ? matchLine(RecordType, typeLine, recordNumber)
                                       : QRegularExpressionMatch();
            if (!type.hasMatch()) {
                setError(MetaEnums::DataStructureError);
                break;
            }
            // An unusual count is no error: the record is still made, and the caller learns of it
            // through warning().
            if (properties.size() < knownPropertyCount)
                setWarning(MetaEnums::TooFewProperties);
            else if (properties.size() > knownPropertyCount)
                setWarning(MetaEnums::TooManyProperties);
            records.append(createRecord(properties, type.captured(2)));
            properties.clear();
            started = false;
        } else {
            setError(MetaEnums::DataStructureError);
            break;
        }
        haveLine = readLine(line);
    } while (haveLine);
    return records;
}

Record DatFileParser::createRecord(QMap<QString, QString> properties, const QString &type)
{
    // Starting from the template gives the record its full set of keys, also for columns that the
    // file does not mention.
    QVariantMap values = participantTemplate();
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        // An index without a column gives an empty text here and is skipped, as is a column the
        // template lacks, so extra properties cannot add keys to the record.
        const QString column = entityPropertyColumns().value(it.key());
        const QString key = MetaBaseModel::sqlColumnToPlaceholderKey(column);
        if (!column.isEmpty() && values.contains(key))
            values.insert(key, it.value());
    }
    // Set after the properties, so the type line wins over a property that might map to the same
    // column. A type text without a code gets the fallback value.
    values.insert(MetaBaseModel::sqlColumnToPlaceholderKey(PARTICIPANT_TYPE_COLUMN),
                  entityTypeCodes().value(type, QString(QLatin1String(""))));
    return Record(values);
}

} // namespace Tavrin::Database
