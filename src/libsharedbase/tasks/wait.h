#pragma once

#include "libsharedbase/libsharedbase_export.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <tuple>

namespace Tavrin::Shared {

namespace Detail {
template<typename X>
struct NoDeduce
{
    using type = X;
};
} // namespace Detail

// A polling wait in a thread of its own. The Wait object lives in that thread for the
// duration of the wait; condition and callback run there, not in the object's thread.
class LIBSHAREDBASE_EXPORT Wait : public QObject
{
    Q_OBJECT
public:
    Wait(const QString &name, int interval, int firstDelay, int attempts);

    // Checks (object->*condition)(args...) every interval after the first delay until it
    // holds or the attempts (0: unlimited) are used up, then calls (object->*finished)
    // with true or false. The object must outlive the wait.
    template<typename T, typename... Args>
    static void asynchronousWait(
            const QString &threadName, int interval, int firstDelay, int attempts, T *object,
            bool (T::*condition)(const Args &...),
            typename Detail::NoDeduce<void (T::*)(bool, const Args &...)>::type finished,
            const typename Detail::NoDeduce<Args>::type &...args);

    static void startWait(const QString &threadName, int interval, int firstDelay, int attempts,
                          QObject *context, std::function<bool()> condition,
                          std::function<void(bool)> finished);

    QString name() const { return m_name; }

signals:
    void waitFinished();

private:
    static void runWait(const QString &name, int interval, int firstDelay, int attempts,
                        const std::function<bool()> &condition,
                        const std::function<void(bool)> &finished);

    QString m_name;
    int m_interval;
    int m_firstDelay;
    int m_remainingAttempts;
};

template<typename T, typename... Args>
void Wait::asynchronousWait(
        const QString &threadName, int interval, int firstDelay, int attempts, T *object,
        bool (T::*condition)(const Args &...),
        typename Detail::NoDeduce<void (T::*)(bool, const Args &...)>::type finished,
        const typename Detail::NoDeduce<Args>::type &...args)
{
    auto arguments = std::make_shared<std::tuple<Args...>>(args...);
    std::function<void(bool)> callback;
    if (finished) {
        callback = [object, finished, arguments](bool result) {
            std::apply([&](const Args &...a) { (object->*finished)(result, a...); }, *arguments);
        };
    }
    startWait(
            threadName, interval, firstDelay, attempts, object,
            [object, condition, arguments]() {
                return std::apply([&](const Args &...a) { return (object->*condition)(a...); },
                                  *arguments);
            },
            callback);
}

} // namespace Tavrin::Shared
