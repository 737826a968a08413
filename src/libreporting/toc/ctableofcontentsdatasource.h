#pragma once

#include "libreporting/kit/ncreportdatasource.h"
#include "libreporting/libreporting_export.h"

#include <QScopedPointer>
#include <QStringList>

namespace Tavrin::Reporting {

class CTableOfContentsData;

// The entries of the table of contents: read from the scratch file when the report opens the
// source and a file name is set, else the entries handed over with setTocData. Columns
// "reportNumber", "description", "globalPageNumber". Lives on the thread of the report run.
class LIBREPORTING_EXPORT CTableOfContentsDataSource : public NCReportDataSource
{
    Q_OBJECT

public:
    CTableOfContentsDataSource(const QString &tocFileName, const QString &id,
                               QObject *parent = nullptr);
    ~CTableOfContentsDataSource() override;

    int columnCount() const override;
    bool open() override;
    bool close() override;
    bool first() override;
    bool last() override;
    bool next() override;
    bool previous() override;
    bool hasNext() override;
    bool seek(int index) override;
    int size() const override;
    int rowCount() const override;
    bool update() override;
    QVariant value(const QString &column, bool *ok = nullptr, int role = 0) const override;
    QVariant value(int column, bool *ok = nullptr, int role = 0) const override;
    bool isValid() const override;
    QString columnName(int column) const override;
    QString columnTitle(int column) const override;
    int columnIndexByName(const QString &columnName) const override;
    QString primaryKeyValue() const override;

    void setTocFileName(const QString &tocFileName) { m_tocFileName = tocFileName; }
    // Takes ownership; the entries held so far are deleted.
    void setTocData(CTableOfContentsData *data);

private:
    QString m_tocFileName;
    QStringList m_columnNames;
    QScopedPointer<CTableOfContentsData> m_tocData;
};

} // namespace Tavrin::Reporting
