import QtQuick 2.15
import QtTest 1.15
import view3d 1.0

// The camera's animation queue: order, priority callbacks, delayed steps, completion and the
// report of an animation that ends out of turn.
Item {
    id: root

    AnimationsScheduler { id: scheduler }

    // Ends only when told to, and records its starts in the shared log.
    Component {
        id: stepComponent
        QtObject {
            id: step
            property string name
            property bool running: false
            property bool scheduled: false
            function start() {
                running = true
                log.entries = log.entries.concat(["start " + name])
            }
            function complete() {
                if (!running)
                    return
                running = false
                log.entries = log.entries.concat(["end " + name])
                scheduler.onAnimationFinished(step)
            }
        }
    }
    QtObject {
        id: log
        property var entries: []
    }
    property real moved: 0
    NumberAnimation {
        id: realAnimation
        property bool scheduled: false
        target: root
        property: "moved"
        from: 0
        to: 100
        duration: 10000
        onFinished: scheduler.onAnimationFinished(realAnimation)
    }

    // A camera move asked for again while it runs: queued right behind itself.
    NumberAnimation {
        id: againAnimation
        property bool scheduled: false
        property int starts: 0
        target: root
        property: "moved"
        from: 0
        to: 10
        duration: 30
        onStarted: starts += 1
        // As the camera's animations: only a scheduled one reports its end.
        onStopped: if (scheduled) scheduler.onAnimationFinished(againAnimation)
    }

    SignalSpy { id: started; target: scheduler; signalName: "animationsStarted" }
    SignalSpy { id: finished; target: scheduler; signalName: "animationsFinished" }

    TestCase {
        name: "AnimationsScheduler"

        function init() {
            log.entries = []
            started.clear()
            finished.clear()
        }

        function cleanup() {
            scheduler.completeAll()
            compare(scheduler.scheduledAnimations.length, 0)
        }

        function step(name) {
            return createTemporaryObject(stepComponent, root, { name: name })
        }

        function test_runsInTheOrderScheduled() {
            var a = step("a"), b = step("b"), c = step("c")
            scheduler.scheduleAnimation(a)
            scheduler.scheduleAnimation(b)
            scheduler.scheduleAnimation(c)
            compare(started.count, 1)
            verify(a.scheduled && b.scheduled && c.scheduled)
            compare(scheduler.runningAnimation, a)
            verify(scheduler.isAnimationRunning())
            compare(log.entries, ["start a"])
            scheduler.completeNow()
            verify(!a.scheduled)
            compare(scheduler.runningAnimation, b)
            scheduler.completeNow()
            scheduler.completeNow()
            compare(log.entries, ["start a", "end a", "start b", "end b", "start c", "end c"])
            compare(finished.count, 1)
            compare(scheduler.runningAnimation, null)
            verify(!scheduler.isAnimationRunning())
        }

        function test_priorityCallbackQueuesBehindTheRunningOne() {
            var a = step("a"), b = step("b"), c = step("c"), d = step("d")
            scheduler.scheduleAnimation(a)
            scheduler.scheduleAnimation(b)
            scheduler.executeCallbackWithPriority(function() {
                scheduler.scheduleAnimation(c)
                scheduler.scheduleAnimation(d)
            })
            compare(scheduler.priorityScheduleIndex, -1)
            compare(scheduler.scheduledAnimations, [a, c, d, b])
            scheduler.completeAll()
            compare(log.entries.filter(function(e) { return e.indexOf("start") === 0 }),
                    ["start a", "start c", "start d", "start b"])
            // Not a function: nothing runs, nothing changes.
            scheduler.executeCallbackWithPriority("not a function")
            compare(scheduler.priorityScheduleIndex, -1)
        }

        function test_delayedStepRunsItsCallbackInTurn() {
            var a = step("a"), b = step("b"), c = step("c")
            scheduler.scheduleAnimation(a)
            scheduler.scheduleDelayedAnimation(function() {
                log.entries = log.entries.concat(["callback"])
                scheduler.scheduleAnimation(c)
            })
            scheduler.scheduleAnimation(b)
            compare(log.entries, ["start a"])
            scheduler.completeNow()
            // The callback's animation runs right after it, before b.
            compare(log.entries, ["start a", "end a", "callback", "start c"])
            scheduler.completeAll()
            compare(log.entries.slice(4), ["end c", "start b", "end b"])
            compare(finished.count, 1)
        }

        function test_failingDelayedStepLetsTheQueueGoOn() {
            var a = step("a"), b = step("b")
            scheduler.scheduleAnimation(a)
            scheduler.scheduleDelayedAnimation(function() {
                log.entries = log.entries.concat(["callback"])
                throw new Error("broken camera step")
            })
            scheduler.scheduleAnimation(b)
            scheduler.completeNow()
            compare(log.entries, ["start a", "end a", "callback", "start b"])
            compare(scheduler.scheduledAnimations, [b])
            compare(scheduler.priorityScheduleIndex, -1)
            scheduler.completeNow()
            compare(finished.count, 1)
        }

        function test_outOfTurnEndIsReportedAndRemoved() {
            var a = step("a"), b = step("b")
            scheduler.scheduleAnimation(a)
            scheduler.scheduleAnimation(b)
            // Ended before its turn: reported on the console, taken out of the queue.
            b.running = true
            b.complete()
            compare(scheduler.scheduledAnimations, [a])
            verify(!b.scheduled)
        }

        function test_animationQueuedBehindItselfRunsAgain() {
            againAnimation.starts = 0
            scheduler.scheduleAnimation(againAnimation)
            scheduler.scheduleAnimation(againAnimation)
            tryCompare(againAnimation, "starts", 2)
            tryVerify(function() { return scheduler.scheduledAnimations.length === 0 })
            verify(!againAnimation.running)
            compare(finished.count, 1)
        }

        function test_completedAnimationQueuedBehindItselfRunsAgain() {
            againAnimation.starts = 0
            scheduler.scheduleAnimation(againAnimation)
            scheduler.scheduleAnimation(againAnimation)
            scheduler.completeNow()
            // Still queued: its next end is reported as well.
            verify(againAnimation.scheduled)
            tryCompare(againAnimation, "starts", 2)
            tryVerify(function() { return scheduler.scheduledAnimations.length === 0 })
            verify(!againAnimation.running)
            compare(finished.count, 1)
        }

        function test_completeAllEndsAnAnimationQueuedBehindItself() {
            againAnimation.starts = 0
            var a = step("a")
            scheduler.scheduleAnimation(againAnimation)
            scheduler.scheduleAnimation(againAnimation)
            scheduler.scheduleAnimation(a)
            scheduler.completeAll()
            compare(againAnimation.starts, 2)
            compare(log.entries, ["start a", "end a"])
            compare(scheduler.scheduledAnimations.length, 0)
            compare(finished.count, 1)
        }

        function test_realAnimationIsCompleted() {
            scheduler.scheduleAnimation(realAnimation)
            verify(realAnimation.running)
            verify(scheduler.isAnimationRunning())
            scheduler.completeNow()
            compare(root.moved, 100)
            verify(!realAnimation.scheduled)
            compare(scheduler.runningAnimation, null)
            compare(finished.count, 1)
        }
    }
}
