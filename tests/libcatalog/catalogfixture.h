#pragma once

#include "libcatalog/catalogitem.h"
#include "libcatalog/catalogtextscrambler.h"
#include "libcatalog/icatalogfilenameprovider.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QString>

// Catalog files for tests: texts written as [[text]] are scrambled on the way out, so the
// fixtures stay readable.
inline QByteArray scrambleMarkedTexts(const QString &xml)
{
    static const QRegularExpression marked(QStringLiteral("\\[\\[(.*?)\\]\\]"));
    QString result;
    int last = 0;
    auto it = marked.globalMatch(xml);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += xml.midRef(last, match.capturedStart() - last);
        result += Tavrin::Catalogs::scrambleCatalogText(match.captured(1));
        last = match.capturedEnd();
    }
    result += xml.midRef(last);
    return result.toUtf8();
}

inline bool writeCatalogFile(const QString &path, const QString &xml)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(scrambleMarkedTexts(xml)) >= 0;
}

inline QString readFixture(const QString &name)
{
    QFile file(QStringLiteral(CORVANE_TEST_SOURCE_DIR "/fixtures/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Maps catalog ids to file names and counts how often it is asked.
class TestFileNameProvider : public ICatalogFileNameProvider
{
public:
    QString findCatalogFileName(const QString &catalogId) override
    {
        m_calls.fetchAndAddOrdered(1);
        QMutexLocker locker(&m_mutex);
        return m_files.value(catalogId);
    }
    void add(const QString &catalogId, const QString &fileName)
    {
        QMutexLocker locker(&m_mutex);
        m_files.insert(catalogId, fileName);
    }
    int calls() const { return m_calls.loadAcquire(); }

private:
    QMutex m_mutex;
    QHash<QString, QString> m_files;
    QAtomicInt m_calls;
};

// The ids of the given items, in their order.
inline QStringList idsOf(const QList<QSharedPointer<Tavrin::Catalogs::CatalogItem>> &items)
{
    QStringList ids;
    for (const auto &item : items)
        ids.append(item->id());
    return ids;
}
