#pragma once

#include "libdxf/dxfworker.h"

#include <Qt3DCore/QEntity>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QtTest/qtestsystem.h>

#include <functional>

// What one load through a worker on its own thread gave back.
struct LoadOutcome
{
    Qt3DCore::QEntity *entity = nullptr;
    bool finished = false;
    int finishedCount = 0;
    int cancelledCount = 0;
    bool cancelledBeforeFinished = false;
    qint64 elapsedMs = 0;
};

// The reader's silence that ends an answer, 2 s on the unit: every size answer waits it out, so
// the tests shorten it. The readers answer at once, from what they hold.
constexpr int testAnswerWaitMs = 400;

// Runs one load the way the DXF plan does: a worker moved to a thread of its own, started by the
// thread's start, its signals queued to this thread. cancelWhen, when given, is polled and the
// load cancelled from this thread once it holds.
inline LoadOutcome loadWithWorker(const QString &readerFolder, const QString &file,
                                  std::function<bool()> cancelWhen = {})
{
    using Tavrin::DXF::DXFWorker;
    DXFWorker::setReaderDirectory(readerFolder);
    LoadOutcome outcome;
    QObject context;
    auto *thread = new QThread;
    auto *worker = new DXFWorker(nullptr, QThread::currentThread());
    worker->moveToThread(thread);
    QObject::connect(thread, &QThread::started, worker, &DXFWorker::loadFile);
    QObject::connect(
            worker, &DXFWorker::loadingFinished, &context,
            [&outcome](Qt3DCore::QEntity *entity) {
                outcome.entity = entity;
                outcome.finished = true;
                ++outcome.finishedCount;
            },
            Qt::QueuedConnection);
    QObject::connect(
            worker, &DXFWorker::loadingCancelled, &context,
            [&outcome] {
                ++outcome.cancelledCount;
                outcome.cancelledBeforeFinished = !outcome.finished;
            },
            Qt::QueuedConnection);
    worker->setLoadedFilePath(file);
    QElapsedTimer timer;
    timer.start();
    thread->start();
    if (cancelWhen && QTest::qWaitFor(cancelWhen, 20000))
        worker->cancelLoading();
    // The callers check outcome.finished.
    (void)QTest::qWaitFor([&] { return outcome.finished; }, 120000);
    outcome.elapsedMs = timer.elapsed();
    thread->quit();
    thread->wait();
    QCoreApplication::processEvents();
    delete worker;
    delete thread;
    return outcome;
}
