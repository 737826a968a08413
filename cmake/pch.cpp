// The unit that builds a precompiled header shared by test executables (CorvaneTargets.cmake).
