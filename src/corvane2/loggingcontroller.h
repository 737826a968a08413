#pragma once

#include <QObject>
#include <QString>

class QQmlEngine;

namespace Tavrin::UiMessenger {
class UiMessenger;
}

namespace Velk {

// Keeps the logging database of UI messages and device events; the database work fills it in.
class LoggingController : public QObject
{
    Q_OBJECT

public:
    LoggingController(const QString &folder, QQmlEngine *engine,
                      Tavrin::UiMessenger::UiMessenger *messenger, QObject *parent = nullptr);
    ~LoggingController() override;

    QString folder() const { return m_folder; }

private:
    QString m_folder;
    QQmlEngine *m_engine = nullptr;
    Tavrin::UiMessenger::UiMessenger *m_messenger = nullptr;
};

} // namespace Velk
