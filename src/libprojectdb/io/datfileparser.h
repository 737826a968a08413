#pragma once

#include "libprojectdb/io/record.h"
#include "libprojectdb/libprojectdb_export.h"
#include "libprojectdb/schema/metaenums.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace Tavrin::Database {

// Reads an entity file (".dat"), the participants of an address book as numbered records of
// numbered properties, into participant records. The structure is checked strictly; only the
// first error and the first warning are kept, and an error leaves no records. Files come from
// USB drives: a file over MaximumFileSize is refused before it is read, lines are bounded, and
// the text must be valid UTF-8. One object reads one file, on any one thread.
class LIBPROJECTDB_EXPORT DatFileParser
{
public:
    static constexpr qint64 MaximumFileSize = 16 * 1024 * 1024;
    static constexpr int MaximumLineLength = 64 * 1024;

    DatFileParser();
    ~DatFileParser();

    QList<Record> parseRecordsFromFile(const QString &filePath);
    MetaEnums::Error error() const { return m_error; }
    MetaEnums::Warning warning() const { return m_warning; }
    void setError(MetaEnums::Error error);
    void setWarning(MetaEnums::Warning warning);

    bool openFileRO();
    QList<Record> parseRecords();
    static Record createRecord(QMap<QString, QString> properties, const QString &type);

private:
    bool readLine(QString &line);

    QString m_filePath;
    QFile m_file;
    MetaEnums::Error m_error = MetaEnums::NoError;
    MetaEnums::Warning m_warning = MetaEnums::NoWarning;
    QStringList m_lines;
    int m_nextLine = 0;
};

} // namespace Tavrin::Database
