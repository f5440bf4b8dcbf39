# Compile policy and the two functions every library and test target is made with.

add_library(cashier_policy INTERFACE)
target_compile_features(cashier_policy INTERFACE cxx_std_20)
target_compile_options(cashier_policy INTERFACE
  -Wall -Wextra -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
if(DEFINED ENV{CI})
  target_compile_options(cashier_policy INTERFACE -Werror)
endif()
if(CASHIER_SANITIZE)
  target_compile_options(cashier_policy INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(cashier_policy INTERFACE -fsanitize=address,undefined)
endif()

# Time zones the time-sensitive suites run under: one with a fixed offset and one
# with daylight saving, since the machine itself runs in UTC and would hide mix-ups.
set(CASHIER_TEST_ZONES "Asia/Tashkent" "Europe/Berlin")

# cashier_add_library(<name> [QT] SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# QT marks a library that may use Qt; the others never see a Qt include path.
function(cashier_add_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC cashier_policy ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(ARG_QT)
    target_compile_definitions(${name} PUBLIC QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# cashier_add_test(<name> SOURCES ... DEPS ... [LABELS ...] [ZONES] [QT] [WRAPPER <script>])
# ZONES runs the suite once per test time zone instead of once in the machine's zone.
# WRAPPER runs the whole suite as one test through a script that prepares its
# surroundings (a private session bus); the script exits 77 to skip it.
function(cashier_add_test name)
  cmake_parse_arguments(ARG "ZONES;QT" "WRAPPER" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE cashier_policy ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_compile_definitions(${name} PRIVATE QT_NO_CAST_FROM_ASCII)
  endif()
  # Lists inside PROPERTIES must keep their semicolons escaped.
  string(REPLACE ";" "\\;" labels "${ARG_LABELS}")
  if(ARG_WRAPPER)
    add_test(NAME ${name} COMMAND "${ARG_WRAPPER}" $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" SKIP_RETURN_CODE 77)
  elseif(ARG_ZONES)
    foreach(zone IN LISTS CASHIER_TEST_ZONES)
      string(REPLACE "/" "_" suffix "${zone}")
      gtest_discover_tests(${name}
        TEST_SUFFIX ".${suffix}"
        DISCOVERY_TIMEOUT 60
        NO_PRETTY_VALUES
        PROPERTIES LABELS "${labels}" ENVIRONMENT "TZ=${zone}")
    endforeach()
  else()
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      NO_PRETTY_VALUES
      PROPERTIES LABELS "${labels}")
  endif()
endfunction()
