#pragma once

#include <QObject>

#include <atomic>
#include <memory>

// Hands the heap's free pages back to the system once a recording or a merge has ended. The
// encoder's and the muxer's threads free several hundred megabytes at their end, which the
// allocator otherwise keeps for the process: a unit that records all day would hold them all.
// Lives on the GUI thread; the trim itself runs on a thread of its own, one at a time, as it
// walks every arena of the heap.
class HeapTrimmer : public QObject
{
    Q_OBJECT

public:
    explicit HeapTrimmer(QObject *parent = nullptr);
    ~HeapTrimmer() override;

    // A trim soon; requests while one runs are joined into one more after it.
    void trimSoon();
    // Trims done so far.
    int trims() const;

private:
    void runTrim();

    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
