import QtQuick 2.15

// Runs the camera's animations one after another. An animation is any object with start(),
// complete(), running and a writable scheduled flag that calls onAnimationFinished with itself
// when it ends.
Item {
    id: scheduler

    property var scheduledAnimations: []
    // Where animations scheduled from a priority callback go; -1 for the end of the queue.
    property int priorityScheduleIndex: -1
    property var runningAnimation: null
    property int _endedCount: 0

    signal animationsStarted()
    signal animationsFinished()

    function scheduleAnimation(animation) {
        if (priorityScheduleIndex !== -1) {
            scheduledAnimations.splice(priorityScheduleIndex, 0, animation)
            priorityScheduleIndex += 1
        } else {
            scheduledAnimations.push(animation)
        }
        animation.scheduled = true
        if (scheduledAnimations.length === 1) {
            animationsStarted()
            runningAnimation = animation
            animation.start()
        }
    }

    function onAnimationFinished(animation) {
        _endedCount += 1
        var index = scheduledAnimations.indexOf(animation)
        if (index !== 0)
            console.log("Error: When animation is over, it should be still in scheduledAnimations array (not -1) and it should be first (index zero). Actually it is: "
                        + index)
        if (index !== -1)
            scheduledAnimations.splice(index, 1)
        runningAnimation = null
        // Queued again meanwhile, it keeps its flag: it reports its next end too.
        animation.scheduled = scheduledAnimations.indexOf(animation) !== -1
        if (scheduledAnimations.length > 0) {
            runningAnimation = scheduledAnimations[0]
            runningAnimation.start()
        } else {
            animationsFinished()
        }
    }

    // Animations that the callback schedules run right behind the running one, in order.
    function executeCallbackWithPriority(callback) {
        if (typeof callback !== "function")
            return
        priorityScheduleIndex = 1
        try {
            callback()
        } finally {
            priorityScheduleIndex = -1
        }
    }

    function scheduleDelayedAnimation(callbackFunction) {
        var step = {
            running: false,
            scheduled: false,
            start: function() {
                step.running = true
                // A callback that throws must still end its step, or every later camera move
                // would wait behind it for good.
                try {
                    scheduler.executeCallbackWithPriority(callbackFunction)
                } catch (error) {
                    console.error("Delayed camera step failed: " + error)
                }
                step.running = false
                scheduler.onAnimationFinished(step)
            },
            complete: function() { }
        }
        scheduleAnimation(step)
    }

    function completeNow() {
        if (runningAnimation)
            runningAnimation.complete()
    }

    function completeAll() {
        // Until a complete() ends nothing: an animation queued right behind itself starts again
        // as the same object, and one that does not end on complete() would loop for ever.
        while (runningAnimation) {
            var ended = _endedCount
            runningAnimation.complete()
            if (_endedCount === ended)
                break
        }
    }

    function isAnimationRunning() {
        return !!runningAnimation && runningAnimation.running
    }
}
