// Makes the hand-over of OpenCV's parallel loops visible to ThreadSanitizer.
//
// Debian's OpenCV runs cv::parallel_for_ (and Mat::forEach, built on it) on oneTBB, which is not
// built with ThreadSanitizer: it hands the loop's stripes to its workers and waits for them with
// its own atomics and futexes. A loop body of ours then looks unordered against what the caller
// did before the loop and does after it. This library is linked ahead of OpenCV into the test
// executables of a ThreadSanitizer build that use it; it defines cv::parallel_for_, forwards it to
// OpenCV's own and tells the sanitizer what the loop means: every stripe takes over what the caller
// did before the loop, and the caller, once the loop returns, takes over what every stripe did.
// The stripes stay unordered among themselves, so a race between two of them is still reported.
//
// OpenCV's libraries call cv::parallel_for_ across their library boundary too: their own loops
// get the same hand-over. This file is not instrumented itself.

#include <opencv2/core/utility.hpp>

#include "handover.h"

namespace {

// Runs a stripe of the caller's body between the two hand-overs.
class HandedOverBody : public cv::ParallelLoopBody
{
public:
    explicit HandedOverBody(const cv::ParallelLoopBody &body) : m_body(body) { }

    void operator()(const cv::Range &stripe) const override
    {
        acquire(&m_body);
        m_body(stripe);
        release(this);
    }

private:
    const cv::ParallelLoopBody &m_body;
};

} // namespace

void cv::parallel_for_(const cv::Range &range, const cv::ParallelLoopBody &body, double nstripes)
{
    static const auto call =
            real<void (*)(const cv::Range &, const cv::ParallelLoopBody &, double)>(
                    "_ZN2cv13parallel_for_ERKNS_5RangeERKNS_16ParallelLoopBodyEd");
    const HandedOverBody handedOver(body);
    release(&body);
    call(range, handedOver, nstripes);
    acquire(&handedOver);
}
