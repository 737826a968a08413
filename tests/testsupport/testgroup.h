#pragma once

// Included ahead of every source of a deliverable's shared test executable
// (corvane_add_test without OWN_EXECUTABLE). QtTest's main macros register the
// test under its source file instead of defining main; the executable's main
// (cmake/testgroupmain.cpp.in) runs the one test named on its command line.

#include "testsupport/testregistry.h"

#include <QtTest/qtest.h>

// clang-format off
#define CORVANE_TEST_REGISTRATION(TestObject) \
    [[maybe_unused]] static const bool corvaneTestRegistered_##TestObject = \
            CorvaneTest::registerTest(__FILE__, &corvaneTestMain_##TestObject);

#undef QTEST_MAIN
#define QTEST_MAIN(TestObject) \
    static int corvaneTestMain_##TestObject(int argc, char *argv[]) \
    { \
        QTEST_MAIN_IMPL(TestObject) \
    } \
    CORVANE_TEST_REGISTRATION(TestObject)

#undef QTEST_GUILESS_MAIN
#define QTEST_GUILESS_MAIN(TestObject) \
    static int corvaneTestMain_##TestObject(int argc, char *argv[]) \
    { \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
        QCoreApplication app(argc, argv); \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    } \
    CORVANE_TEST_REGISTRATION(TestObject)

#undef QTEST_APPLESS_MAIN
#define QTEST_APPLESS_MAIN(TestObject) \
    static int corvaneTestMain_##TestObject(int argc, char *argv[]) \
    { \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    } \
    CORVANE_TEST_REGISTRATION(TestObject)
// clang-format on
