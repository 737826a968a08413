#pragma once

#include <QFuture>
#include <QFutureInterface>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Velk {

// Copies the core dumps, the program's log files and the program file into a new dated folder
// on a USB drive, on a thread of the global pool. Made for one run.
class CrashDumpExporter : public QObject
{
    Q_OBJECT

public:
    static constexpr int SyncTimeoutMs = 30000;

    explicit CrashDumpExporter(QObject *parent = nullptr);
    ~CrashDumpExporter() override;

    QFuture<bool> exportCrashDump(const QString &usbFolder);

    // The folder name for a serial number at the given time.
    static QString exportFolderName(const QDateTime &time, qulonglong serialNumber);
    // Plain files of the core dump folder, then the program's log files, then the program file.
    static QStringList sourceFiles();

private:
    void exportCrashDumpWork(const QString &usbFolder);
    QString createExportFolder(const QString &usbFolder);
    void syncFileSystem();
    void setProgress(int progress);
    void addProgress(int step);

    QFutureInterface<bool> m_run;
    bool m_success = false;
    int m_progress = 0;
};

} // namespace Velk
