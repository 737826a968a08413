#pragma once

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstring>
#include <type_traits>

struct FakeCall
{
    QString name;
    QVariantList args;
};

// What every generated fake shares: the calls it received and the values it answers. Calls may
// come from a worker thread (the video backend switches devices in the background) while the
// test reads them.
class InterfaceFakeBase
{
public:
    mutable QList<FakeCall> calls;
    QVariantMap values;

    QStringList callNames() const
    {
        QMutexLocker lock(&m_callsMutex);
        QStringList names;
        for (const FakeCall &c : calls)
            names.append(c.name);
        return names;
    }

protected:
    void record(const char *name, const QVariantList &args) const
    {
        QMutexLocker lock(&m_callsMutex);
        calls.append(FakeCall{QString::fromLatin1(name), args});
    }

    template<typename T>
    T answer(const char *name) const
    {
        const QVariant v = values.value(QString::fromLatin1(name));
        if constexpr (std::is_enum_v<T>)
            return static_cast<T>(v.toInt());
        else
            return v.isValid() ? v.value<T>() : T();
    }

private:
    mutable QMutex m_callsMutex;
};

// The slot of a virtual operation in its class's virtual table (Itanium C++ ABI: a pointer to
// a virtual member holds one plus the byte offset of the slot).
template<typename F>
int vtableSlot(F member)
{
    static_assert(sizeof(F) == 2 * sizeof(std::ptrdiff_t), "Itanium member pointer expected");
    std::ptrdiff_t words[2];
    std::memcpy(words, &member, sizeof(words));
    if ((words[0] & 1) == 0)
        return -1; // not virtual
    return int((words[0] - 1) / std::ptrdiff_t(sizeof(void *)));
}
