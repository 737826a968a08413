#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTime>

namespace Tavrin {

// Sets the operating system's clock (taken as universal time) and copies it to the hardware
// clock. Each operation returns true only when both commands succeeded; failures are logged.
class LIBSHAREDBASE_EXPORT SystemDateTime
{
public:
    static constexpr int CommandTimeoutMs = 5000;

    bool setTime(const QTime &time);
    bool setDate(const QDate &date);
    bool setDateTime(const QDateTime &dateTime);
    // The line is split into program and arguments (blanks separate, double quotes group);
    // no shell sees it.
    bool sendSystemCommand(const QString &commandLine);

private:
    bool setClock(const QString &value, const QString &line);
};

// The date and time as QML sees them ("OsSettings"): read from the clock each time, and
// written through SystemDateTime.
class LIBSHAREDBASE_EXPORT OsSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QTime time READ time WRITE setTime NOTIFY timeChanged)
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged)

public:
    explicit OsSettings(QObject *parent = nullptr);
    ~OsSettings() override;

    static OsSettings *instance();

    QTime time() const;
    QDate date() const;

public slots:
    void setTime(const QTime &time);
    void setDate(const QDate &date);

signals:
    void timeChanged();
    void dateChanged();
    // A write of time or date that did not set the clock: the screen tells the operator and
    // shows the clock again instead of the value that was refused.
    void clockNotSet();
};

} // namespace Tavrin
