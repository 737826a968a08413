#include "serviceaccesscheck.h"

#include "libsettings/capplicationsettings.h"

#include <QAtomicInt>

const char ServiceAccessCheck::PartnerCodeKey[] = "ServiceAreaPartnerCode";
const char ServiceAccessCheck::QuorrelCodeKey[] = "ServiceAreaQuorrelCode";
const char ServiceAccessCheck::VelkCodeKey[] = "ServiceAreaVelkCode";
const char ServiceAccessCheck::DefaultPartnerCode[] = "quivern";
const char ServiceAccessCheck::DefaultQuorrelCode[] = "tobramelsky";
const char ServiceAccessCheck::DefaultVelkCode[] = "vaxo";

namespace {

// Wrong entries in a row, for the whole process: the screen is built anew each time.
QAtomicInt wrongInARow;

QByteArray storedCode(const char *key, const char *defaultCode)
{
    return CApplicationSettings::instance()
            ->getCustomSetting(QLatin1String(key), QLatin1String(defaultCode))
            .toUtf8();
}

} // namespace

ServiceAccessCheck::ServiceAccessCheck(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ServiceAccessCheck::answer);
}

ServiceAccessCheck::~ServiceAccessCheck()
{
    m_pending.fill('\0');
}

bool ServiceAccessCheck::constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    // Every byte of the longer text is looked at, whatever differs first.
    const int length = qMax(a.size(), b.size());
    unsigned difference = unsigned(a.size() ^ b.size());
    for (int i = 0; i < length; ++i) {
        const uchar left = i < a.size() ? uchar(a.at(i)) : 0;
        const uchar right = i < b.size() ? uchar(b.at(i)) : 0;
        difference |= unsigned(left ^ right);
    }
    return difference == 0;
}

ServiceAccessCheck::Level ServiceAccessCheck::levelFor(const QString &code)
{
    const QByteArray entered = code.toUtf8();
    // All three are compared every time, so the answer's time tells nothing.
    const bool partner =
            constantTimeEquals(entered, storedCode(PartnerCodeKey, DefaultPartnerCode));
    const bool quorrel =
            constantTimeEquals(entered, storedCode(QuorrelCodeKey, DefaultQuorrelCode));
    const bool velk = constantTimeEquals(entered, storedCode(VelkCodeKey, DefaultVelkCode));
    if (entered.isEmpty())
        return NotActive;
    if (partner)
        return PartnerService;
    if (quorrel)
        return Quorrel;
    if (velk)
        return VelkService;
    return NotActive;
}

int ServiceAccessCheck::delayAfter(int wrongEntries)
{
    if (wrongEntries <= 0)
        return 0;
    qint64 delay = FirstDelayMs;
    for (int i = 1; i < wrongEntries && delay < MaxDelayMs; ++i)
        delay *= 2;
    return int(qMin<qint64>(delay, MaxDelayMs));
}

int ServiceAccessCheck::wrongEntries()
{
    return wrongInARow.loadRelaxed();
}

void ServiceAccessCheck::resetWrongEntries()
{
    wrongInARow.storeRelaxed(0);
}

void ServiceAccessCheck::check(const QString &code)
{
    if (m_timer.isActive())
        return; // one answer at a time; a check in the delay is not taken
    // Cancelling the input hands back an empty text: no guess, so it earns no delay.
    if (code.isEmpty()) {
        emit levelChecked(NotActive);
        return;
    }
    m_pending = code.toUtf8();
    m_timer.start(delayAfter(wrongEntries()));
    emit busyChanged();
}

void ServiceAccessCheck::answer()
{
    const Level level = levelFor(QString::fromUtf8(m_pending));
    m_pending.fill('\0');
    m_pending.clear();
    if (level == NotActive)
        wrongInARow.ref();
    else
        resetWrongEntries();
    emit busyChanged();
    emit levelChecked(level);
}
