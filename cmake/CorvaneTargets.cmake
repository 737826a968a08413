# Helpers that declare a deliverable library, its tests and benchmarks.
#
#   corvane_add_library(libfoo
#       SOURCES a.cpp a.h ...
#       LINKS liblogging libmisc          # deliverables below libfoo
#       USES libprojectdb                 # back edges, resolved where executables link
#       QT Sql Xml                        # Qt modules besides Core
#       LIBS PkgConfig::BOTAN)            # other libraries
#   Without SOURCES, every .cpp and .h in the library's folder and its role folders is built.
#
#   corvane_add_test(libfoo name SOURCES tst_name.cpp [NEEDS ...] [QT ...] [LIBS ...])
#       -> CTest test "libfoo.name"; links libfoo and everything it needs,
#          back edges included.

include(GenerateExportHeader)

set(CORVANE_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# Unity builds: a library's sources compile in batches of this many, a
# deliverable's shared test executable in one batch. A source that clashes with
# another in its batch (two file-local names alike) is best renamed; NO_UNITY
# on the library or test keeps it apart.
set(CORVANE_UNITY_BATCH 0)
function(_corvane_unity target batch)
    if(CORVANE_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${batch})
        # GCC takes a .cpp included by the unity unit for a header, and so warns of every class
        # with a member from an anonymous namespace.
        target_compile_options(${target} PRIVATE
            $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
    endif()
endfunction()

# AUTOMOC compiles a target's moc files in a translation unit of their own, which parses Qt's
# headers once more; in a one-batch unity build they join the target's one unit instead.
function(_corvane_unity_mocs target)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT CORVANE_UNITY_BUILD OR NOT CORVANE_UNITY_BATCH EQUAL 0 OR NOT automoc)
        return()
    endif()
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(mocs ${binary_dir}/${target}_autogen/mocs_compilation.cpp)
    set(unity_mocs ${binary_dir}/${target}_unity_mocs.cpp)
    file(CONFIGURE OUTPUT ${unity_mocs} CONTENT "#include \"${mocs}\"\n")
    set_source_files_properties(${mocs} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${unity_mocs})
endfunction()

set(CORVANE_PCH_HEADERS
    <QObject> <QString> <QStringList> <QVariant> <QHash> <QMap> <QList>
    <QVector> <QSharedPointer> <QMutex> <QByteArray> <QDateTime>)

# AUTOMOC's moc, through a wrapper that leaves Qt's include folders out (cmake/moc.sh.in).
if(TARGET Qt5::moc)
    get_target_property(CORVANE_QT_MOC Qt5::moc IMPORTED_LOCATION)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/moc.sh.in ${CMAKE_BINARY_DIR}/corvane-moc @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
            WORLD_READ WORLD_EXECUTE)
endif()
function(_corvane_moc target)
    if(CORVANE_QT_MOC)
        set_target_properties(${target} PROPERTIES
            AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/corvane-moc)
    endif()
endfunction()

function(_corvane_qt_targets out)
    set(result Qt5::Core)
    foreach(module IN LISTS ARGN)
        find_package(Qt5 5.15 REQUIRED COMPONENTS ${module})
        list(APPEND result Qt5::${module})
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# Fails the configuration unless every name is a deliverable standing on the
# right side of `name` in CORVANE_DELIVERABLES: LINKS below it, USES above it.
# A deliverable whose folder is not written yet is allowed; a typo is not.
function(_corvane_check_needs name kind)
    list(FIND CORVANE_DELIVERABLES ${name} own)
    foreach(other IN LISTS ARGN)
        list(FIND CORVANE_DELIVERABLES ${other} index)
        if(index EQUAL -1)
            message(FATAL_ERROR "${name}: ${kind} names '${other}', which is not a deliverable "
                "(CORVANE_DELIVERABLES in the top-level CMakeLists.txt)")
        elseif(other STREQUAL name)
            message(FATAL_ERROR "${name}: ${kind} names the library itself")
        elseif(kind STREQUAL "LINKS" AND index GREATER own)
            message(FATAL_ERROR "${name}: LINKS ${other}, but ${other} stands above ${name} in "
                "CORVANE_DELIVERABLES; a use against the order is a back edge: declare it with USES")
        elseif(kind STREQUAL "USES" AND index LESS own)
            message(FATAL_ERROR "${name}: USES ${other}, but ${other} stands below ${name} in "
                "CORVANE_DELIVERABLES; link it with LINKS")
        endif()
    endforeach()
endfunction()

function(_corvane_check_deliverable function name)
    if(NOT name IN_LIST CORVANE_DELIVERABLES)
        message(FATAL_ERROR "${function}(${name}): '${name}' is not a deliverable; add it once, "
            "in its place, to CORVANE_DELIVERABLES in the top-level CMakeLists.txt")
    endif()
endfunction()

# CMake's AUTOMOC with Ninja reruns only when a header it already knows
# changes, so a header added to a target (by a rebase, say) would go without
# its moc file until the build folder is wiped. When the target's source list
# differs from the last configuration's, its autogen stamp goes, and AUTOMOC
# runs again.
function(_corvane_autogen_follows_sources target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set(record ${binary_dir}/CMakeFiles/${target}.sources)
    set(previous "")
    if(EXISTS ${record})
        file(READ ${record} previous)
    endif()
    if(NOT previous STREQUAL "${sources}")
        file(REMOVE ${binary_dir}/${target}_autogen/timestamp)
        file(WRITE ${record} "${sources}")
    endif()
endfunction()

function(corvane_add_library name)
    cmake_parse_arguments(ARG "NO_QT;NO_PCH;NO_UNITY" "" "SOURCES;LINKS;USES;QT;LIBS" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "corvane_add_library(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    _corvane_check_deliverable(corvane_add_library ${name})
    _corvane_check_needs(${name} LINKS ${ARG_LINKS})
    _corvane_check_needs(${name} USES ${ARG_USES})
    if(NOT ARG_SOURCES)
        file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS
            ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
        if(NOT ARG_SOURCES)
            message(FATAL_ERROR "corvane_add_library(${name}): no SOURCES given and no .cpp or .h "
                "in ${CMAKE_CURRENT_SOURCE_DIR}")
        endif()
    endif()
    add_library(${name} SHARED ${ARG_SOURCES})
    _corvane_moc(${name})
    _corvane_autogen_follows_sources(${name})
    string(REGEX REPLACE "^lib" "" output_name ${name})
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${output_name})
    string(TOUPPER ${name} upper)
    generate_export_header(${name}
        BASE_NAME ${name}
        EXPORT_MACRO_NAME ${upper}_EXPORT
        EXPORT_FILE_NAME ${CMAKE_BINARY_DIR}/src/${name}/${name}_export.h)
    target_include_directories(${name} PUBLIC
        ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/src)
    if(NOT ARG_NO_QT)
        _corvane_qt_targets(qt_targets ${ARG_QT})
        target_link_libraries(${name} PUBLIC ${qt_targets})
        target_compile_definitions(${name} PRIVATE
            QT_NO_CAST_TO_ASCII QT_NO_FOREACH QT_DEPRECATED_WARNINGS)
        # A unity build parses Qt's headers once anyway; elsewhere a shared parse pays.
        set(cpp_sources ${ARG_SOURCES})
        list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
        list(LENGTH cpp_sources source_count)
        if(NOT ARG_NO_PCH AND source_count GREATER 4
                AND (ARG_NO_UNITY OR NOT CORVANE_UNITY_BUILD))
            target_precompile_headers(${name} PRIVATE ${CORVANE_PCH_HEADERS})
        endif()
    endif()
    if(NOT ARG_NO_UNITY)
        _corvane_unity(${name} ${CORVANE_UNITY_BATCH})
        _corvane_unity_mocs(${name})
    endif()
    foreach(lower IN LISTS ARG_LINKS)
        # A lower deliverable not written yet is simply not there to link.
        if(TARGET ${lower})
            target_link_libraries(${name} PUBLIC ${lower})
        endif()
    endforeach()
    if(ARG_LIBS)
        target_link_libraries(${name} PUBLIC ${ARG_LIBS})
        _corvane_record_imported(${name} ${ARG_LIBS})
    endif()
    set_property(TARGET ${name} PROPERTY CORVANE_NEEDS ${ARG_LINKS} ${ARG_USES})
    set_property(TARGET ${name} PROPERTY CORVANE_USES ${ARG_USES})
    set_property(GLOBAL APPEND PROPERTY CORVANE_LIBRARIES ${name})
    _corvane_write_header_list(${name} ${ARG_SOURCES})
endfunction()

# The headers of a library and the flags to compile them with, for the test
# that compiles each header on its own (cmake/check-headers.py).
function(_corvane_write_header_list name)
    set(headers "")
    foreach(source IN LISTS ARGN)
        if(source MATCHES "\\.h$")
            get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
            list(APPEND headers "header ${source}")
        endif()
    endforeach()
    list(JOIN headers "\n" headers)
    set(includes "$<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>")
    set(defines "$<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>")
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/header-check/${name}.txt CONTENT
        "include $<JOIN:${includes},\ninclude >\ndefine $<JOIN:${defines},\ndefine >\n${headers}\n")
    set_property(GLOBAL APPEND PROPERTY CORVANE_HEADER_LISTS
        ${CMAKE_BINARY_DIR}/header-check/${name}.txt)
endfunction()

# Writes the fixed order and every declared back edge to `file`, one line each
# ("order a b c", "uses from to"), for the test that compares them with
# docs/ARCHITECTURE.md.
function(corvane_write_link_lists file)
    set(text "order ${CORVANE_DELIVERABLES}\n")
    string(REPLACE ";" " " text "${text}")
    get_property(libraries GLOBAL PROPERTY CORVANE_LIBRARIES)
    foreach(library IN LISTS libraries)
        get_target_property(uses ${library} CORVANE_USES)
        if(NOT uses)
            continue()
        endif()
        foreach(upper IN LISTS uses)
            string(APPEND text "uses ${library} ${upper}\n")
        endforeach()
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()

# The closure of a deliverable's needs, over links and back edges alike.
function(_corvane_closure out)
    set(pending ${ARGN})
    set(seen "")
    while(pending)
        list(POP_FRONT pending item)
        if(NOT TARGET ${item} OR item IN_LIST seen)
            continue()
        endif()
        # The program is a deliverable too, but nothing links an executable.
        get_target_property(type ${item} TYPE)
        if(type STREQUAL "EXECUTABLE")
            continue()
        endif()
        list(APPEND seen ${item})
        get_target_property(needs ${item} CORVANE_NEEDS)
        if(needs)
            list(APPEND pending ${needs})
        endif()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Imported targets are visible only in the folder that found them: a library or test records the
# names and compile options of those it links, for _corvane_test_flavour.
function(_corvane_record_imported target)
    foreach(lib IN LISTS ARGN)
        if(TARGET ${lib})
            get_target_property(options ${lib} INTERFACE_COMPILE_OPTIONS)
            set_property(TARGET ${target} APPEND PROPERTY CORVANE_IMPORTED ${lib})
            if(options)
                set_property(TARGET ${target} APPEND PROPERTY CORVANE_IMPORTED_OPTIONS ${options})
            endif()
        endif()
    endforeach()
endfunction()

# What decides how a test executable's headers read: the Qt modules it compiles against (its own
# and those its libraries bring, each with the modules it depends on: they set the
# QT_<MODULE>_LIB definitions that QtTest's headers read) and the compile options it gets beyond
# every target's. Both empty when something in its closure is not known here.
function(_corvane_test_flavour modules_out options_out exe)
    set(pending ${exe})
    set(seen "")
    set(known "")
    set(modules "")
    set(all_options "")
    set(${modules_out} "" PARENT_SCOPE)
    set(${options_out} "" PARENT_SCOPE)
    while(pending)
        list(POP_FRONT pending item)
        if(item IN_LIST seen OR item IN_LIST known OR item MATCHES "^::@")
            continue() # ::@ marks a link made from another folder
        endif()
        list(APPEND seen ${item})
        if(item MATCHES "^Qt5::(.+)" AND NOT TARGET ${item})
            find_package(Qt5 5.15 REQUIRED COMPONENTS ${CMAKE_MATCH_1})
        endif()
        if(NOT TARGET ${item})
            if(item MATCHES "::|[$<]")
                return()
            endif()
            continue() # a library file
        endif()
        get_target_property(options ${item} INTERFACE_COMPILE_OPTIONS)
        if(NOT options)
            set(options "")
        endif()
        if(item STREQUAL exe)
            # Its own options, less those every target has; warnings change nothing.
            get_target_property(options ${item} COMPILE_OPTIONS)
            get_directory_property(everywhere DIRECTORY ${CMAKE_SOURCE_DIR} COMPILE_OPTIONS)
            list(REMOVE_ITEM options ${everywhere})
            list(FILTER options EXCLUDE REGEX "^(\\$<\\$<COMPILE_LANGUAGE:CXX>:)?-W")
        endif()
        if(item MATCHES "^Qt5::")
            list(APPEND modules ${item})
            list(REMOVE_ITEM options -fPIC)
            get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
        else()
            get_target_property(imported ${item} CORVANE_IMPORTED)
            get_target_property(imported_options ${item} CORVANE_IMPORTED_OPTIONS)
            if(imported)
                list(APPEND known ${imported})
            endif()
            if(imported_options)
                list(APPEND options ${imported_options})
            endif()
            get_target_property(links ${item} LINK_LIBRARIES)
        endif()
        if(options)
            if(options MATCHES "[$<]")
                return()
            endif()
            list(APPEND all_options ${options})
        endif()
        if(links)
            list(APPEND pending ${links})
        endif()
    endwhile()
    list(SORT modules)
    list(REMOVE_DUPLICATES all_options)
    list(SORT all_options)
    set(${modules_out} "${modules}" PARENT_SCOPE)
    set(${options_out} "${all_options}" PARENT_SCOPE)
endfunction()

# Every test unit parses QtTest and all of QtCore (<QtTest>) first. Test executables that compile
# against the same Qt modules and nothing else that changes how headers read share one
# precompiled <QtTest>, built by a target of its own (GCC refuses a precompiled header whose
# command line defined a macro differently, and each test folder defines its own
# CORVANE_TEST_SOURCE_DIR). A flavour of one executable alone would pay more for building it than
# it saves.
function(_corvane_share_test_pch executables)
    if(NOT CORVANE_UNITY_BUILD)
        return()
    endif()
    set(flavours "")
    foreach(exe IN LISTS executables)
        get_target_property(links ${exe} LINK_LIBRARIES)
        get_target_property(sources ${exe} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.c$")
        if(NOT "Qt5::Test" IN_LIST links OR sources)
            continue()
        endif()
        _corvane_test_flavour(modules options ${exe})
        if(NOT modules)
            continue()
        endif()
        string(MAKE_C_IDENTIFIER "${modules};${options}" flavour)
        list(APPEND flavours ${flavour})
        list(APPEND members_${flavour} ${exe})
        set(modules_${flavour} ${modules})
        set(options_${flavour} ${options})
    endforeach()
    list(REMOVE_DUPLICATES flavours)
    set(index 0)
    foreach(flavour IN LISTS flavours)
        list(LENGTH members_${flavour} count)
        if(count LESS 2)
            continue()
        endif()
        math(EXPR index "${index} + 1")
        set(donor corvane_test_pch_${index})
        add_library(${donor} OBJECT ${CORVANE_CMAKE_DIR}/pch.cpp)
        set_target_properties(${donor} PROPERTIES AUTOMOC OFF)
        target_link_libraries(${donor} PRIVATE ${modules_${flavour}})
        target_compile_options(${donor} PRIVATE ${options_${flavour}})
        target_precompile_headers(${donor} PRIVATE <QtTest>)
        foreach(exe IN LISTS members_${flavour})
            target_precompile_headers(${exe} REUSE_FROM ${donor})
            # AUTOMOC's own unit is nearly empty here (the tests include their moc files).
            get_target_property(binary_dir ${exe} BINARY_DIR)
            set_source_files_properties(${binary_dir}/${exe}_autogen/mocs_compilation.cpp
                TARGET_DIRECTORY ${exe} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endforeach()
    endforeach()
endfunction()

# Called once all deliverables exist: links every executable to the whole
# group it needs, so back edges between libraries resolve there.
function(corvane_resolve_executables)
    get_property(executables GLOBAL PROPERTY CORVANE_EXECUTABLES)
    foreach(exe IN LISTS executables)
        get_target_property(needs ${exe} CORVANE_NEEDS)
        _corvane_closure(group ${needs})
        if(group)
            target_link_libraries(${exe} PRIVATE ${group})
        endif()
    endforeach()
    _corvane_share_test_pch("${executables}")
endfunction()

function(corvane_register_executable exe)
    set_property(TARGET ${exe} PROPERTY CORVANE_NEEDS ${ARGN})
    set_property(GLOBAL APPEND PROPERTY CORVANE_EXECUTABLES ${exe})
    # A library must stay loaded for the back references into it.
    target_link_options(${exe} PRIVATE -Wl,--no-as-needed)
endfunction()

# Under ThreadSanitizer every test executable loads tests/testsupport/tsan ahead of Qt, so the
# synchronisation Qt does for our code is seen (its README).
if(CORVANE_SANITIZE STREQUAL "thread" AND CORVANE_BUILD_TESTS)
    add_library(corvane_tsan_qt SHARED ${CMAKE_SOURCE_DIR}/tests/testsupport/tsan/qtsynchooks.cpp)
    target_link_libraries(corvane_tsan_qt PRIVATE Qt5::Core ${CMAKE_DL_LIBS})
    target_compile_options(corvane_tsan_qt PRIVATE -fno-sanitize=thread -fvisibility-inlines-hidden)
    set(map ${CMAKE_SOURCE_DIR}/tests/testsupport/tsan/qtsynchooks.map)
    target_link_options(corvane_tsan_qt PRIVATE -Wl,--version-script=${map})
    set_target_properties(corvane_tsan_qt PROPERTIES LINK_DEPENDS ${map})
    # The same for GLib and GStreamer, ahead of GLib.
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(CORVANE_TSAN_GST REQUIRED IMPORTED_TARGET GLOBAL gstreamer-1.0)
    add_library(corvane_tsan_glib SHARED
        ${CMAKE_SOURCE_DIR}/tests/testsupport/tsan/glibsynchooks.cpp)
    # Headers only: the real functions are found at run time.
    target_include_directories(corvane_tsan_glib PRIVATE ${CORVANE_TSAN_GST_INCLUDE_DIRS})
    target_link_libraries(corvane_tsan_glib PRIVATE ${CMAKE_DL_LIBS})
    target_compile_options(corvane_tsan_glib PRIVATE -fno-sanitize=thread)
    # GLib's headers declare its functions without a visibility of their own.
    set_target_properties(corvane_tsan_glib PROPERTIES CXX_VISIBILITY_PRESET default)
    # And OpenCV's parallel loops (oneTBB), ahead of OpenCV, for the executables that use it.
    find_package(OpenCV REQUIRED COMPONENTS core)
    add_library(corvane_tsan_opencv SHARED
        ${CMAKE_SOURCE_DIR}/tests/testsupport/tsan/opencvsynchooks.cpp)
    target_link_libraries(corvane_tsan_opencv PRIVATE opencv_core ${CMAKE_DL_LIBS})
    target_compile_options(corvane_tsan_opencv PRIVATE -fno-sanitize=thread)
    set_target_properties(corvane_tsan_opencv PROPERTIES CXX_VISIBILITY_PRESET default)
endif()

# What every test executable shares: QtTest and the given Qt modules, the
# helpers of tests/testsupport, the source folders as macros.
function(_corvane_test_target exe)
    _corvane_moc(${exe})
    if(TARGET corvane_tsan_qt)
        target_link_libraries(${exe} PRIVATE corvane_tsan_qt corvane_tsan_glib)
    endif()
    _corvane_qt_targets(qt_targets Test ${ARGN})
    target_link_libraries(${exe} PRIVATE ${qt_targets})
    # Helpers shared by the tests of several libraries: "testsupport/...".
    target_include_directories(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${exe} PRIVATE
        CORVANE_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
        CORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# The shared test executable of a deliverable, made by its first test.
function(_corvane_test_group exe deliverable)
    if(TARGET ${exe})
        get_target_property(folder ${exe} SOURCE_DIR)
        if(NOT folder STREQUAL CMAKE_CURRENT_SOURCE_DIR)
            message(FATAL_ERROR "corvane_add_test(${deliverable} ...): the tests of ${deliverable} "
                "belong in ${folder}")
        endif()
        return()
    endif()
    set(main ${CMAKE_CURRENT_BINARY_DIR}/${exe}_main.cpp)
    configure_file(${CORVANE_CMAKE_DIR}/testgroupmain.cpp.in ${main}.in @ONLY)
    file(GENERATE OUTPUT ${main} INPUT ${main}.in)
    add_executable(${exe} ${main})
    _corvane_test_target(${exe})
    _corvane_unity(${exe} 0)
    # Ahead of the tests only; the moc sources need none of it.
    set_target_properties(${exe} PROPERTIES
        UNITY_BUILD_CODE_BEFORE_INCLUDE "#include \"testsupport/testgroup.h\"")
    corvane_register_executable(${exe})
endfunction()

# Sanitized code runs several times slower, the more so on a busy machine of two cores: the time
# limits of the tests grow by this factor there. A slow CI machine may raise it further.
if(CORVANE_SANITIZE)
    set(default_scale 4)
else()
    set(default_scale 1)
endif()
set(CORVANE_TEST_TIMEOUT_SCALE ${default_scale} CACHE STRING
    "Factor on every test's time limit (default 4 in sanitizer builds, else 1)")
unset(default_scale)

# The long tests' costs (cmake/test-costs.txt): the plain build's column, or the sanitized one's.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_LIST_DIR}/test-costs.txt)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/test-costs.txt cost_lines REGEX "^[^# \t]")
foreach(line IN LISTS cost_lines)
    string(REGEX MATCH "^([^ \t]+)[ \t]+([0-9]+)[ \t]+([0-9]+|-)([ \t]+([0-9]+))?[ \t]*$"
        matched "${line}")
    if(NOT matched)
        message(FATAL_ERROR "cmake/test-costs.txt: no name and two costs in \"${line}\"")
    endif()
    if(CMAKE_MATCH_5)
        set_property(GLOBAL PROPERTY CORVANE_TEST_PROCESSORS_${CMAKE_MATCH_1} ${CMAKE_MATCH_5})
    endif()
    if(CORVANE_SANITIZE STREQUAL "thread")
        set(cost ${CMAKE_MATCH_3})
    else()
        set(cost ${CMAKE_MATCH_2})
    endif()
    if(NOT cost STREQUAL "-")
        set_property(GLOBAL PROPERTY CORVANE_TEST_COST_${CMAKE_MATCH_1} ${cost})
    endif()
endforeach()
unset(cost_lines)
unset(cost)

# A test's time limit in seconds, scaled for the build.
function(corvane_test_timeout out seconds)
    math(EXPR seconds "${seconds} * ${CORVANE_TEST_TIMEOUT_SCALE}")
    set(${out} ${seconds} PARENT_SCOPE)
endfunction()

# A CTest test in a fresh home of its own, so settings never touch the real user's. QtTest's own
# limit per test function (5 minutes by default) follows the test's, 30 s short of it: a function
# that hangs is stopped by QtTest, which prints every thread's stack, before CTest kills the test
# without a word. Mesa's software renderer starts a thread per core for every window: with many
# tests drawing at once on a large machine that starves them all, so each draws on two. The tests
# share one GStreamer registry and one cache of Mesa's compiled shaders in the build folder: in a
# fresh home each would scan every plug-in again (most of a second of processor time) and compile
# its shaders again; both notice by themselves when a plug-in or a driver changes. Temporary
# files go into the home too: what a child killed on purpose leaves is gone with the next run
# instead of piling up in the machine's /tmp. A process the test leaves running fails it
# (tests/testsupport/leftoverwatch).
function(_corvane_register_test test timeout environment)
    set(home ${CMAKE_BINARY_DIR}/test-home/${test})
    corvane_test_timeout(timeout ${timeout})
    math(EXPR function_timeout "${timeout} - 30")
    math(EXPR half "${timeout} / 2")
    if(function_timeout LESS half)
        set(function_timeout ${half})
    endif()
    add_test(NAME ${test} COMMAND ${CMAKE_SOURCE_DIR}/cmake/run-test.sh
        $<TARGET_FILE:corvane_leftoverwatch> ${ARGN})
    # Leaks inside Debian's libraries that our code cannot free (cmake/lsan.supp).
    if(CORVANE_SANITIZE AND NOT CORVANE_SANITIZE STREQUAL "thread")
        string(APPEND environment "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp;")
    endif()
    set_tests_properties(${test} PROPERTIES
        TIMEOUT ${timeout}
        ENVIRONMENT "${environment}QTEST_FUNCTION_TIMEOUT=${function_timeout}000;QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache;XDG_RUNTIME_DIR=${home}/run;TMPDIR=${home}/tmp;QT_LOGGING_RULES=qt.qpa.*=false;LP_NUM_THREADS=2;GST_REGISTRY=${CMAKE_BINARY_DIR}/gstreamer-registry.bin;MESA_SHADER_CACHE_DIR=${CMAKE_BINARY_DIR}/mesa-shader-cache")
    get_property(cost GLOBAL PROPERTY CORVANE_TEST_COST_${test})
    if(cost)
        set_tests_properties(${test} PROPERTIES COST ${cost})
    endif()
    get_property(processors GLOBAL PROPERTY CORVANE_TEST_PROCESSORS_${test})
    if(processors)
        set_tests_properties(${test} PROPERTIES PROCESSORS ${processors})
    endif()
endfunction()

# UNPRIVILEGED names test functions that need a user without root's rights (a folder it
# cannot read): they run once more as the test "<deliverable>.<name>_unprivileged", under
# the user nobody when the runner is root. FUNCTIONS splits a long test of its own executable
# into one test "<deliverable>.<name>.<function>" per function named, so they run in parallel.
function(corvane_add_test deliverable name)
    cmake_parse_arguments(ARG "OWN_EXECUTABLE;NO_UNITY" "TIMEOUT"
        "SOURCES;NEEDS;QT;LIBS;UNPRIVILEGED;FUNCTIONS" ${ARGN})
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "corvane_add_test(${deliverable} ${name}): unknown arguments "
            "${ARG_UNPARSED_ARGUMENTS}")
    endif()
    _corvane_check_deliverable(corvane_add_test ${deliverable})
    foreach(need IN LISTS ARG_NEEDS)
        _corvane_check_deliverable(corvane_add_test ${need})
    endforeach()
    # A test in C has a main of its own.
    set(c_sources ${ARG_SOURCES})
    list(FILTER c_sources INCLUDE REGEX "\\.c$")
    if(ARG_OWN_EXECUTABLE OR c_sources)
        set(exe tst_${deliverable}_${name})
        add_executable(${exe} ${ARG_SOURCES})
        _corvane_test_target(${exe} ${ARG_QT})
        target_link_libraries(${exe} PRIVATE ${ARG_LIBS})
        _corvane_record_imported(${exe} ${ARG_LIBS})
        if(NOT ARG_NO_UNITY)
            _corvane_unity(${exe} ${CORVANE_UNITY_BATCH})
        endif()
        corvane_register_executable(${exe} ${deliverable} ${ARG_NEEDS})
        set(command $<TARGET_FILE:${exe}>)
    else()
        set(exe tst_${deliverable})
        _corvane_test_group(${exe} ${deliverable})
        target_sources(${exe} PRIVATE ${ARG_SOURCES})
        _corvane_qt_targets(qt_targets ${ARG_QT})
        target_link_libraries(${exe} PRIVATE ${qt_targets} ${ARG_LIBS})
        _corvane_record_imported(${exe} ${ARG_LIBS})
        set_property(TARGET ${exe} APPEND PROPERTY CORVANE_NEEDS ${deliverable} ${ARG_NEEDS})
        foreach(source IN LISTS ARG_SOURCES)
            get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
            if(source MATCHES "\\.cpp$" AND (ARG_NO_UNITY OR NOT CORVANE_UNITY_BUILD))
                set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
                    COMPILE_OPTIONS "-include;${CMAKE_SOURCE_DIR}/tests/testsupport/testgroup.h")
            endif()
            if(source MATCHES "\\.cpp$")
                file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
                set_property(TARGET ${exe} APPEND PROPERTY CORVANE_TEST_TABLE
                    "    {\"${name}\", \"${relative}\"},")
            endif()
        endforeach()
        set(command $<TARGET_FILE:${exe}> ${name})
    endif()
    _corvane_autogen_follows_sources(${exe})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    if(ARG_FUNCTIONS)
        foreach(function IN LISTS ARG_FUNCTIONS)
            _corvane_register_test(${deliverable}.${name}.${function} ${ARG_TIMEOUT} ""
                ${command} ${function})
        endforeach()
    else()
        _corvane_register_test(${deliverable}.${name} ${ARG_TIMEOUT} "" ${command})
    endif()
    if(ARG_UNPRIVILEGED)
        _corvane_register_test(${deliverable}.${name}_unprivileged ${ARG_TIMEOUT}
            "CORVANE_TEST_UNPRIVILEGED=1;" ${command} ${ARG_UNPRIVILEGED})
    endif()
endfunction()

# Benchmarks (Google Benchmark), built only with CORVANE_BUILD_BENCH.
function(corvane_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;NEEDS;QT;LIBS" ${ARGN})
    find_package(benchmark REQUIRED)
    set(exe bench_${name})
    add_executable(${exe} ${ARG_SOURCES})
    _corvane_qt_targets(qt_targets ${ARG_QT})
    target_link_libraries(${exe} PRIVATE benchmark::benchmark ${qt_targets} ${ARG_LIBS})
    corvane_register_executable(${exe} ${ARG_NEEDS})
    if(NOT TARGET benchmarks)
        add_custom_target(benchmarks)
    endif()
    add_dependencies(benchmarks ${exe})
endfunction()
