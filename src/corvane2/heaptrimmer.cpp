#include "heaptrimmer.h"

#include <QThread>

#include <malloc.h>

struct HeapTrimmer::Shared
{
    std::atomic<bool> running{false};
    std::atomic<bool> again{false};
    std::atomic<int> trims{0};
};

HeapTrimmer::HeapTrimmer(QObject *parent)
    : QObject(parent), m_shared(std::make_shared<Shared>()) { }

HeapTrimmer::~HeapTrimmer() = default;

void HeapTrimmer::trimSoon()
{
    if (m_shared->running.exchange(true)) {
        m_shared->again = true;
        return;
    }
    runTrim();
}

int HeapTrimmer::trims() const
{
    return m_shared->trims.load();
}

void HeapTrimmer::runTrim()
{
    // The thread holds the shared state, not this object: it may outlive the trimmer at exit.
    std::shared_ptr<Shared> shared = m_shared;
    QThread *thread = QThread::create([shared] {
        for (;;) {
            shared->again = false;
            malloc_trim(0);
            ++shared->trims;
            if (shared->again)
                continue;
            shared->running = false;
            // A request that came just before the flag fell would be lost without this.
            if (!shared->again || shared->running.exchange(true))
                break;
        }
    });
    thread->setObjectName(QStringLiteral("HeapTrimmer"));
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::LowPriority);
}
