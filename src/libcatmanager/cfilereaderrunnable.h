#pragma once

#include "libcatmanager/irunnableresulthandler.h"

#include <QRunnable>
#include <QSharedPointer>
#include <QString>

namespace Tavrin::CATManagement {

// Reads one file on a pool thread and tells its handler; the handler deletes the task.
template<typename Item>
class CFileReaderRunnable : public QRunnable
{
public:
    CFileReaderRunnable(IRunnableResultHandler &handler, const QString &filePath)
        : m_handler(handler), m_filePath(filePath)
    {
        setAutoDelete(false);
    }

    void run() override
    {
        readFile(m_filePath);
        // The handler deletes this task; nothing of it is touched afterwards.
        m_handler.onRunnableFinished();
    }
    ~CFileReaderRunnable() override = default;
    virtual void readFile(const QString &filePath) = 0;
    virtual QSharedPointer<Item> result() const = 0;

private:
    IRunnableResultHandler &m_handler;
    QString m_filePath;
};

} // namespace Tavrin::CATManagement
