# Compile policy and the functions every library, test and benchmark target is made with.

add_library(cashier_policy INTERFACE)
target_compile_features(cashier_policy INTERFACE cxx_std_20)
target_compile_options(cashier_policy INTERFACE
  -Wall -Wextra -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
if(DEFINED ENV{CI})
  target_compile_options(cashier_policy INTERFACE -Werror)
endif()
if(CASHIER_SANITIZE AND CASHIER_SANITIZE_THREAD)
  message(FATAL_ERROR "The thread sanitizer cannot run beside the address sanitizer")
elseif(CASHIER_SANITIZE)
  target_compile_options(cashier_policy INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(cashier_policy INTERFACE -fsanitize=address,undefined)
elseif(CASHIER_SANITIZE_THREAD)
  target_compile_options(cashier_policy INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(cashier_policy INTERFACE -fsanitize=thread)
endif()
# The optimised build carries line tables only: backtraces and crash reports
# keep their files and lines, and the full debug sections took a quarter of
# the compile time and up to 150 MB of memory in a file of the till.
# -DCASHIER_FULL_DEBUG_INFO=ON gives a debugger the locals of the till, its
# libraries and the benchmarks again; tests keep line tables either way.
option(CASHIER_FULL_DEBUG_INFO "Full debug information in the optimised build" OFF)
if(NOT CASHIER_FULL_DEBUG_INFO)
  target_compile_options(cashier_policy INTERFACE $<$<CONFIG:RelWithDebInfo>:-g1>)
endif()
# Each test executable carries the debug sections of every library it links;
# compressed in the objects and the executables, a build folder takes about
# half the disk.
target_compile_options(cashier_policy INTERFACE -gz)
target_link_options(cashier_policy INTERFACE -Wl,--compress-debug-sections=zlib)

# Qt targets on top: no silent conversions between text and bytes, connects
# that name their context and convert no argument with loss, and string
# concatenation that allocates once.
add_library(cashier_qt_policy INTERFACE)
target_compile_definitions(cashier_qt_policy INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_CONTEXTLESS_CONNECT
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_USE_QSTRINGBUILDER)
# Every Qt file sees the rule that ends a widget's coroutines with their
# widget, so none can miss it: through its precompiled header, or included
# first where it has none.
set(_cashier_widget_coroutine_header "${PROJECT_SOURCE_DIR}/cashier/core/async/widget_coroutine.h")
target_link_libraries(cashier_qt_policy INTERFACE QCoro6::Core)
target_include_directories(cashier_qt_policy INTERFACE "${PROJECT_SOURCE_DIR}")
target_compile_options(cashier_qt_policy INTERFACE
  "$<$<AND:$<STREQUAL:$<TARGET_PROPERTY:PRECOMPILE_HEADERS_REUSE_FROM>,>,$<STREQUAL:$<TARGET_PROPERTY:PRECOMPILE_HEADERS>,>>:-include${_cashier_widget_coroutine_header}>")

# Precompiled headers: one per kind of target (Qt-free, Qt, Qt test, Qt test
# showing no widget), made by a holder target and reused by every target of
# that kind; one per target would cost some hundred megabytes each in every
# build folder. GCC takes a
# precompiled header only under the same options and with every define it was
# made with (-Winvalid-pch, an error in CI, says when not), so a holder has
# what all targets of its kind share. Qt Test stays out: its header bakes in
# the folder of the target it was built for.
option(CASHIER_PCH "Precompile the heavy third-party headers" ON)
# The JSON library stays out of the library headers: loading it from a
# precompiled header costs every file over half a second and 100 MB, and
# most files of the libraries and the till never touch it; a file that needs
# it includes it and pays for it.
set(_cashier_pch_std_headers
  <algorithm> <chrono> <cstdint> <functional> <map> <memory> <optional> <set>
  <stdexcept> <string> <string_view> <utility> <variant> <vector>)
set(_cashier_pch_qt_headers
  <QAbstractButton> <QApplication> <QByteArray> <QColor>
  <QCoreApplication> <QEvent> <QHBoxLayout> <QLabel> <QLineEdit> <QObject> <QPainter>
  <QPointer> <QString> <QTimer> <QVBoxLayout> <QWidget> <QCoro/QCoroTask>
  "${_cashier_widget_coroutine_header}")
# The same without the widget and painting headers, for Qt suites that show
# no widget.
set(_cashier_pch_qt_core_headers
  <QByteArray> <QCoreApplication> <QEvent> <QObject> <QPointer> <QString> <QTimer>
  <QCoro/QCoroTask> "${_cashier_widget_coroutine_header}")
# No test uses GoogleMock: its header cost the Qt tests' holder 30 MB and a
# second and a half to make.
set(_cashier_pch_test_headers <gtest/gtest.h>)
# Tests of the Qt-free layers read and write JSON nearly everywhere; the JSON
# library's reader and writer are made once in test_support.
set(_cashier_pch_std_test_headers
  <nlohmann/json.hpp> "${PROJECT_SOURCE_DIR}/test_support/json_instances.h" <gtest/gtest.h>)

# Test executables carry line tables only: a failure's backtrace keeps its
# files and lines, and the full debug sections of every test file made a
# fifth of a clean build's compile time.
set(_cashier_test_debug_options $<$<CONFIG:RelWithDebInfo>:-g1>)

# Gives <target> the shared precompiled header of its kind (std, std_test, qt,
# qt_test or qt_core_test), making its holder the first time.
function(_cashier_use_pch target kind)
  if(NOT CASHIER_PCH)
    return()
  endif()
  set(holder cashier_pch_${kind})
  if(NOT TARGET ${holder})
    set(stub "${PROJECT_BINARY_DIR}/pch/${holder}.cpp")
    file(CONFIGURE OUTPUT "${stub}" CONTENT "// Holds the shared precompiled header.\n")
    add_library(${holder} OBJECT "${stub}")
    # Every user links core; its options without a dependency on it.
    target_compile_options(${holder} PRIVATE $<TARGET_PROPERTY:core,INTERFACE_COMPILE_OPTIONS>)
    target_link_libraries(${holder} PRIVATE cashier_policy)
    set(headers ${_cashier_pch_std_headers})
    if(kind MATCHES "^qt")
      # The widget headers without their libraries' defines: a user may define
      # more than its header was made with, never less.
      target_link_libraries(${holder} PRIVATE
        cashier_qt_policy Qt6::Core QCoro6::Core)
      target_include_directories(${holder} PRIVATE "${PROJECT_SOURCE_DIR}")
      target_include_directories(${holder} SYSTEM PRIVATE
        $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
        $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
      if(kind STREQUAL "qt_core_test")
        list(APPEND headers ${_cashier_pch_qt_core_headers})
      else()
        list(APPEND headers ${_cashier_pch_qt_headers})
      endif()
      # Making the widget headers left some 60 MB of garbage uncollected at
      # the peak; collecting once the heap grows a fifth over live data, not
      # double, keeps the holder under 500 MB for some tenths of a second.
      # It changes nothing the header declares, and GCC does not ask a user
      # to share it.
      target_compile_options(${holder} PRIVATE --param=ggc-min-expand=20)
    endif()
    if(kind MATCHES "^qt.*_test$")
      list(APPEND headers ${_cashier_pch_test_headers})
    elseif(kind STREQUAL "std_test")
      target_link_libraries(${holder} PRIVATE nlohmann_json::nlohmann_json)
      list(APPEND headers ${_cashier_pch_std_test_headers})
    endif()
    if(kind MATCHES "_test$")
      target_link_libraries(${holder} PRIVATE GTest::gtest GTest::gmock)
      target_compile_options(${holder} PRIVATE ${_cashier_test_debug_options})
    endif()
    target_precompile_headers(${holder} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
  # Each source includes its own moc output, so the file that would gather
  # them is empty or nearly: loading the header for it cost a second and
  # some 320 MB a target.
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# Time zones the time-sensitive suites run under: one with a fixed offset and one
# with daylight saving, since the machine itself runs in UTC and would hide mix-ups.
set(CASHIER_TEST_ZONES "Asia/Tashkent" "Europe/Berlin")

# Parses the calling function's arguments into ARG_* and fails the configure on
# a word it does not know or a list keyword left empty: a misspelt keyword
# would otherwise pass as a source file or a dependency.
macro(_cashier_parse_arguments options one_value multi_value)
  cmake_parse_arguments(ARG "${options}" "${one_value}" "${multi_value}" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR
      "${CMAKE_CURRENT_FUNCTION}(${name}): unknown argument(s): ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(ARG_KEYWORDS_MISSING_VALUES)
    message(FATAL_ERROR
      "${CMAKE_CURRENT_FUNCTION}(${name}): no value after ${ARG_KEYWORDS_MISSING_VALUES}")
  endif()
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "${CMAKE_CURRENT_FUNCTION}(${name}): SOURCES is required")
  endif()
endmacro()

# cashier_add_library(<name> [QT] SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# QT marks a library that may use Qt; the others never see a Qt include path.
function(cashier_add_library name)
  _cashier_parse_arguments("QT" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC cashier_policy ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(ARG_QT)
    target_link_libraries(${name} PUBLIC cashier_qt_policy)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    _cashier_use_pch(${name} qt)
  else()
    _cashier_use_pch(${name} std)
  endif()
endfunction()

# cashier_add_test(<name> [QT | QT_CORE] [ZONES] [WRAPPER <script>] SOURCES ... DEPS ...
#                  [LABELS ...])
# QT_CORE marks a Qt suite whose files show no widget: its shared header leaves
# out the widget headers, which cost each of its files some 50 MB to load.
# ZONES runs the suite once per test time zone instead of once in the machine's zone.
# WRAPPER runs the whole suite as one test through a script that prepares its
# surroundings (a private session bus); the script exits 77 to skip it.
function(cashier_add_test name)
  _cashier_parse_arguments("ZONES;QT;QT_CORE" "WRAPPER" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE cashier_policy ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(ARG_QT OR ARG_QT_CORE)
    target_link_libraries(${name} PRIVATE cashier_qt_policy)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    if(ARG_QT_CORE)
      _cashier_use_pch(${name} qt_core_test)
    else()
      _cashier_use_pch(${name} qt_test)
    endif()
  else()
    _cashier_use_pch(${name} std_test)
  endif()
  target_compile_options(${name} PRIVATE ${_cashier_test_debug_options})
  set(lists "")
  if(ARG_WRAPPER)
    add_test(NAME ${name} COMMAND "${ARG_WRAPPER}" $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" SKIP_RETURN_CODE 77)
  elseif(ARG_ZONES)
    foreach(zone IN LISTS CASHIER_TEST_ZONES)
      string(REPLACE "/" "_" suffix "${zone}")
      gtest_discover_tests(${name}
        TEST_SUFFIX ".${suffix}"
        TEST_LIST ${name}_${suffix}
        DISCOVERY_TIMEOUT 60
        NO_PRETTY_VALUES
        PROPERTIES ENVIRONMENT "TZ=${zone}")
      list(APPEND lists ${name}_${suffix})
    endforeach()
  else()
    gtest_discover_tests(${name}
      TEST_LIST ${name}_tests
      DISCOVERY_TIMEOUT 60
      NO_PRETTY_VALUES)
    list(APPEND lists ${name}_tests)
  endif()
  # A list does not survive the discovery's PROPERTIES (all labels but the first
  # were lost), so a file that ctest reads after the discovered tests sets them.
  if(ARG_LABELS AND lists)
    set(labels_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake")
    file(WRITE "${labels_file}"
      "foreach(list IN ITEMS ${lists})\n"
      "  if(\${list})\n"
      "    set_tests_properties(\${\${list}} PROPERTIES LABELS \"${ARG_LABELS}\")\n"
      "  endif()\n"
      "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_file}")
  endif()
endfunction()

# cashier_add_bench(<package> [QT] SOURCES ... DEPS ...)
# One executable bench_<package> per package, run by hand and never by ctest.
function(cashier_add_bench name)
  _cashier_parse_arguments("QT" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE cashier_policy ${ARG_DEPS} benchmark::benchmark
                                              benchmark::benchmark_main)
  if(ARG_QT)
    target_link_libraries(bench_${name} PRIVATE cashier_qt_policy)
    _cashier_use_pch(bench_${name} qt)
  else()
    _cashier_use_pch(bench_${name} std)
  endif()
endfunction()
