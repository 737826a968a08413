#include "libsharedbase/files/cdirectorysizefinder.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>

namespace Tavrin::Shared {

using SizeResult = QPair<unsigned long long, QString>;

CDirectorySizeFinder::CDirectorySizeFinder(QObject *parent) : QObject(parent) { }

void CDirectorySizeFinder::startDirectorySizeCalculation(const QString &path)
{
    // Owned by the finder, so a calculation still running when it goes leaves nothing behind.
    auto *watcher = new QFutureWatcher<SizeResult>(this);
    connect(watcher, &QFutureWatcher<SizeResult>::finished, this,
            &CDirectorySizeFinder::handleFinshed);
    watcher->setFuture(QtConcurrent::run(&CDirectorySizeFinder::dirSize, path));
}

SizeResult CDirectorySizeFinder::dirSize(const QString &path)
{
    SizeResult result(0, path);
    const QFileInfo info(path);
    if (!info.isDir())
        return result;
    const QFileInfoList entries = QDir(path).entryInfoList(
            QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot,
            QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir())
            result.first += dirSize(entry.absoluteFilePath()).first;
        else
            result.first += static_cast<unsigned long long>(entry.size());
    }
    return result;
}

void CDirectorySizeFinder::handleFinshed()
{
    auto *watcher = static_cast<QFutureWatcher<SizeResult> *>(sender());
    const SizeResult result = watcher->result();
    emit gotSizeOfPath(result.second, result.first);
    watcher->deleteLater();
}

} // namespace Tavrin::Shared
