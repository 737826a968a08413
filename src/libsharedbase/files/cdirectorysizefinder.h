#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QObject>
#include <QPair>
#include <QString>

namespace Tavrin::Shared {

// Sums the file sizes of directory trees on Qt's global thread pool. Lives in the thread
// that creates it; gotSizeOfPath is emitted there.
class LIBSHAREDBASE_EXPORT CDirectorySizeFinder : public QObject
{
    Q_OBJECT
public:
    explicit CDirectorySizeFinder(QObject *parent = nullptr);

    void startDirectorySizeCalculation(const QString &path);

    // Reentrant: symbolic links are neither counted nor followed.
    static QPair<unsigned long long, QString> dirSize(const QString &path);

signals:
    void gotSizeOfPath(const QString &path, qulonglong size);

private slots:
    void handleFinshed();
};

} // namespace Tavrin::Shared
