#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

// Turns an access code entered on the service area screen into a service level. The codes are
// settings of the settings store (a unit can have its own), compared in constant time; after a
// wrong entry every further check waits longer before it answers. The entered text is never
// logged or kept.
class ServiceAccessCheck : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    // The values of the system monitor's service levels.
    enum Level { NotActive = 0, PartnerService = 1, Quorrel = 2, VelkService = 3 };
    Q_ENUM(Level)

    static const char PartnerCodeKey[];
    static const char QuorrelCodeKey[];
    static const char VelkCodeKey[];
    static const char DefaultPartnerCode[];
    static const char DefaultQuorrelCode[];
    static const char DefaultVelkCode[];
    static constexpr int FirstDelayMs = 1000;
    static constexpr int MaxDelayMs = 30000;

    explicit ServiceAccessCheck(QObject *parent = nullptr);
    ~ServiceAccessCheck() override;

    // Answers through levelChecked, at once or after the delay that wrong entries have earned.
    Q_INVOKABLE void check(const QString &code);
    bool isBusy() const { return m_timer.isActive(); }

    // The level of a code against the stored codes, without any delay.
    static Level levelFor(const QString &code);
    static bool constantTimeEquals(const QByteArray &a, const QByteArray &b);
    // Delay before the next answer after the given number of wrong entries in a row.
    static int delayAfter(int wrongEntries);
    static int wrongEntries();
    static void resetWrongEntries();

signals:
    void levelChecked(int level);
    void busyChanged();

private:
    void answer();

    QTimer m_timer;
    QByteArray m_pending;
};
