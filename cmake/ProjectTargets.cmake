# project_library(<name> SOURCES ... [LIBS ...]): one library per source folder.
function(project_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()  # a folder whose first sources have not landed yet
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC project_options ${ARG_LIBS})
endfunction()

# Every GoogleTest program runs under the verdict guard (cmake/verdict-guard): a ctest test
# passes only on GoogleTest's own report that its tests ran and passed, never on an exit
# code alone, so a test that ends the process early fails whatever the code. The helpers
# below are the only ways a test is registered; a configuration that runs a GoogleTest
# program any other way stops (check_test_registrations).
# The system's interpreter comes first: a version manager's shim can take seconds to start,
# and the guard starts once for every test.
find_program(VERDICT_PYTHON NAMES python3 PATHS /usr/bin /bin NO_DEFAULT_PATH)
find_program(VERDICT_PYTHON NAMES python3 REQUIRED)
set(VERDICT_GUARD ${VERDICT_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/verdict-guard)
set(X11_SUITE_RUNNER ${CMAKE_CURRENT_LIST_DIR}/../tests/platform/x11/run-x11-suite.sh)
# The order ctest starts tests in on a machine that has not run them yet (CI's fresh clone):
# the chains of tests that take turns first, the longest chains (the X11 suites' lanes)
# before all, the longest suite of a lane first.
set(X11_SUITE_COST 1000)
set(LOCKED_TEST_COST 100)

# Each X11 suite has an X server and a program folder of its own (run-x11-suite.sh), but its
# keys, clicks and waits race a real X server, window manager and compositor, each several
# processes: a small machine running many at once starves them past their bounds. So they
# run in X11_SUITE_LANES lanes, each suite taking its lane's turn (a lock of ctest), a few
# at once beside the headless tests. Each suite's lane is fixed at configuration: the
# suites below, longest first, each to the lane with the least time so far, so the lanes
# end about together; a suite not named here takes the emptiest lane as it is registered,
# counted at X11_SUITE_DEFAULT_SECONDS.
set(X11_SUITE_LANES 3 CACHE STRING "How many X11 suites run at once, at most")
if(NOT X11_SUITE_LANES MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "X11_SUITE_LANES must be a whole number of at least 1, not '${X11_SUITE_LANES}'")
endif()
set(X11_SUITE_DEFAULT_SECONDS 30)
# Seconds each took, run one at a time beside other work on eight cores.
set(X11_SUITE_SECONDS
  journeys_x11_openbox 378 journeys_x11_plain 312 tools_screenshot_x11 231
  journey_x11_alarm_openbox 53 journey_x11_alarm_plain 51
  journey_x11_photo_openbox 31 journey_x11_photo_plain 27
  journey_x11_export_openbox 28 journey_x11_export_plain 25
  journey_x11_first_windows_openbox 16 journey_x11_first_windows_plain 15
  platform_web_chooser_x11_openbox 26 platform_web_chooser_x11_plain 25
  platform_x11_smoke_openbox 19 platform_x11_smoke_plain 13 platform_x11_smoke_compositor 13
  platform_x11_smoke_core_keyboard 2
  skin_program_pictures_x11 15 skin_window_pictures_x11_openbox 10 skin_window_pictures_x11 8
  platform_web_x11 12 platform_web_browser_x11 11 platform_web_session_bus_x11 3
  app_frame_x11 6 skin_preview_x11_openbox 6 skin_preview_x11_plain 5 skin_preview_x11_compositor 4
  app_shell_camera_x11_openbox 4 app_shell_camera_x11 4 app_startup_x11_openbox 2 app_startup_x11_plain 2
  ui_controls_x11_openbox 3 ui_controls_x11_plain 2 ui_controls_x11_compositor 2)

# Which lane each suite of X11_SUITE_SECONDS runs in, and how long each lane's turns take.
function(plan_x11_lanes)
  set(keyed "")
  set(seconds_of ${X11_SUITE_SECONDS})
  list(LENGTH seconds_of length)
  math(EXPR last "${length} - 1")
  foreach(index RANGE 0 ${last} 2)
    math(EXPR next "${index} + 1")
    list(GET seconds_of ${index} name)
    list(GET seconds_of ${next} seconds)
    # Zero-padded, so that the longest sorts first as text.
    string(LENGTH "${seconds}" digits)
    math(EXPR missing "6 - ${digits}")
    string(REPEAT "0" ${missing} padding)
    list(APPEND keyed "${padding}${seconds}:${name}")
  endforeach()
  list(SORT keyed ORDER DESCENDING)
  foreach(lane RANGE 1 ${X11_SUITE_LANES})
    set_property(GLOBAL PROPERTY X11_LANE_SECONDS_${lane} 0)
  endforeach()
  foreach(entry IN LISTS keyed)
    string(REGEX MATCH "^0*([0-9]+):(.*)$" matched "${entry}")
    x11_emptiest_lane(lane)
    x11_take_lane(${CMAKE_MATCH_2} ${lane} ${CMAKE_MATCH_1})
  endforeach()
endfunction()

# <out>: the lane with the least time so far (the first of them on a tie).
function(x11_emptiest_lane out)
  set(best 1)
  get_property(least GLOBAL PROPERTY X11_LANE_SECONDS_1)
  foreach(lane RANGE 1 ${X11_SUITE_LANES})
    get_property(seconds GLOBAL PROPERTY X11_LANE_SECONDS_${lane})
    if(seconds LESS least)
      set(best ${lane})
      set(least ${seconds})
    endif()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

function(x11_take_lane name lane seconds)
  set_property(GLOBAL PROPERTY X11_LANE_OF_${name} ${lane})
  set_property(GLOBAL PROPERTY X11_SECONDS_OF_${name} ${seconds})
  get_property(sum GLOBAL PROPERTY X11_LANE_SECONDS_${lane})
  math(EXPR sum "${sum} + ${seconds}")
  set_property(GLOBAL PROPERTY X11_LANE_SECONDS_${lane} ${sum})
endfunction()

plan_x11_lanes()

# Every test's time limit is multiplied by TEST_TIMEOUT_FACTOR: the limits are set for the
# plain build, and scripts/sanitize raises the factor for a checker that makes the program
# several times slower, so that a limit still catches a hang there rather than the checker.
set(TEST_TIMEOUT_FACTOR 1 CACHE STRING "Multiplies every test's time limit (raised by scripts/sanitize)")
if(NOT TEST_TIMEOUT_FACTOR MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "TEST_TIMEOUT_FACTOR must be a whole number of at least 1, not '${TEST_TIMEOUT_FACTOR}'")
endif()

# scaled_timeout(<out> <seconds>): a test's time limit for this build.
function(scaled_timeout out seconds)
  math(EXPR scaled "${seconds} * ${TEST_TIMEOUT_FACTOR}")
  set(${out} ${scaled} PARENT_SCOPE)
endfunction()

# guard_gtest_program(<target>): the target's discovered tests run under the guard.
# Each also fails a test that sends a request on a thread owning windows
# (testing/requests), and exports its symbols so that the failure can name the caller.
function(guard_gtest_program target)
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${VERDICT_GUARD}" VERDICT_GUARDED TRUE
    ENABLE_EXPORTS TRUE)
  target_link_libraries(${target} PRIVATE testing_request_guard)
endfunction()

# project_discover_tests(<target> [PROPERTIES ...]): each case of a GoogleTest program a
# ctest test of its own, under the guard, on the headless backend unless told otherwise.
function(project_discover_tests target)
  guard_gtest_program(${target})
  set(arguments "")
  set(limit_follows FALSE)
  foreach(argument IN LISTS ARGN)
    if(limit_follows)
      scaled_timeout(argument ${argument})
    endif()
    set(limit_follows FALSE)
    if(argument STREQUAL "TIMEOUT")
      set(limit_follows TRUE)
    endif()
    list(APPEND arguments "${argument}")
  endforeach()
  scaled_timeout(discovery 30)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT ${discovery}
    ${arguments})
endfunction()

# project_suite_test(NAME <test> SUITE <target> [X11 <mode>] [TIMEOUT <s>] [ENVIRONMENT ...]
# [LABELS ...] [LOCKS ...]): the whole GoogleTest program as one ctest test, under the guard,
# never at once with a test holding one of its LOCKS; with X11, on an X server of its own
# (tests/platform/x11/run-x11-suite.sh: plain, compositor or openbox), its pictures in
# x11-pictures/<test> beside the suite (X11_SMOKE_OUTPUT).
function(project_suite_test)
  cmake_parse_arguments(ARG "" "NAME;SUITE;X11;TIMEOUT" "ENVIRONMENT;LABELS;ARGS;LOCKS" ${ARGN})
  guard_gtest_program(${ARG_SUITE})
  set(command ${VERDICT_GUARD})
  if(ARG_X11)
    list(APPEND command ${X11_SUITE_RUNNER} ${ARG_X11})
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${command} $<TARGET_FILE:${ARG_SUITE}> ${ARG_ARGS})
  set_property(GLOBAL APPEND PROPERTY VERDICT_GUARDED_TESTS ${ARG_NAME})
  set(locks ${ARG_LOCKS})
  if(ARG_X11)
    # Its lane's turn (X11_SUITE_LANES above); the lanes are the run's longest chains, so
    # ctest starts them first, the longest suite first, and no lane is left to run alone
    # at the end.
    get_property(lane GLOBAL PROPERTY X11_LANE_OF_${ARG_NAME})
    get_property(seconds GLOBAL PROPERTY X11_SECONDS_OF_${ARG_NAME})
    if(NOT lane)
      set(seconds ${X11_SUITE_DEFAULT_SECONDS})
      x11_emptiest_lane(lane)
      x11_take_lane(${ARG_NAME} ${lane} ${seconds})
    endif()
    math(EXPR cost "${X11_SUITE_COST} + ${seconds}")
    list(APPEND locks x11_lane_${lane})
    set_tests_properties(${ARG_NAME} PROPERTIES COST ${cost})
    # Its pictures in a folder of its own: the runs of one suite in several modes, and
    # other suites of its folder, may name a picture alike and run at once.
    if(ARG_ENVIRONMENT MATCHES "(^|;)X11_SMOKE_OUTPUT=")
      message(FATAL_ERROR "${ARG_NAME}: an X11 suite's X11_SMOKE_OUTPUT is its own folder, set by project_suite_test")
    endif()
    list(PREPEND ARG_ENVIRONMENT "X11_SMOKE_OUTPUT=${CMAKE_CURRENT_BINARY_DIR}/x11-pictures/${ARG_NAME}")
  endif()
  if(locks)
    set_tests_properties(${ARG_NAME} PROPERTIES RESOURCE_LOCK "${locks}")
  endif()
  if(ARG_TIMEOUT)
    scaled_timeout(limit ${ARG_TIMEOUT})
    set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT ${limit})
  endif()
  if(ARG_ENVIRONMENT)
    set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  if(ARG_LABELS)
    set_tests_properties(${ARG_NAME} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# project_plain_test(NAME <test> COMMAND ...): a test that runs no GoogleTest program (a
# script judging a program by its own output), as add_test takes it.
function(project_plain_test)
  cmake_parse_arguments(ARG "" "NAME" "" ${ARGN})
  add_test(NAME ${ARG_NAME} ${ARG_UNPARSED_ARGUMENTS})
  set_property(GLOBAL APPEND PROPERTY VERDICT_PLAIN_TESTS ${ARG_NAME})
endfunction()

# project_test(<name> [LOCK <resource>] SOURCES ... [LIBS ...]): one GoogleTest executable, each case
# a ctest test; tests holding the same LOCK never run at once.
# Every test runs on the headless window backend, in the time zone of the program's users.
function(project_test name)
  cmake_parse_arguments(ARG "" "LOCK" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "test ${name} has no sources")
  endif()
  foreach(lib IN LISTS ARG_LIBS)
    if(NOT TARGET ${lib})
      message(FATAL_ERROR "test ${name} links ${lib}, which is no target of this build")
    endif()
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE project_options testing_time_zone ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(lock "")
  if(ARG_LOCK)
    # Tests holding one lock run one after another: started early, beside the X11
    # suites' turns, their chain does not lengthen the run's end.
    set(lock RESOURCE_LOCK ${ARG_LOCK} COST ${LOCKED_TEST_COST})
  endif()
  project_discover_tests(${name}
    PROPERTIES ENVIRONMENT PLATFORM_BACKEND=headless TIMEOUT 120 ${lock})
endfunction()

# True in <out> when <target> links GoogleTest, itself or through a library of ours. Each
# target's answer is kept, since the libraries share most of what they link and a walk
# without memory visits the same ones over and over.
function(links_gtest target out)
  get_property(known GLOBAL PROPERTY LINKS_GTEST_${target} SET)
  if(known)
    get_property(answer GLOBAL PROPERTY LINKS_GTEST_${target})
    set(${out} ${answer} PARENT_SCOPE)
    return()
  endif()
  set(answer FALSE)
  get_target_property(type ${target} TYPE)
  set(libraries "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND libraries ${own})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND libraries ${interface})
  endif()
  foreach(library IN LISTS libraries)
    if(library MATCHES "^GTest::")
      set(answer TRUE)
      break()
    endif()
    if(TARGET ${library})
      get_target_property(imported ${library} IMPORTED)
      if(NOT imported)
        links_gtest(${library} found)
        if(found)
          set(answer TRUE)
          break()
        endif()
      endif()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY LINKS_GTEST_${target} ${answer})
  set(${out} ${answer} PARENT_SCOPE)
endfunction()

function(check_folder_registrations folder)
  get_property(guarded GLOBAL PROPERTY VERDICT_GUARDED_TESTS)
  get_property(plain GLOBAL PROPERTY VERDICT_PLAIN_TESTS)
  get_property(tests DIRECTORY ${folder} PROPERTY TESTS)
  foreach(test IN LISTS tests)
    if(NOT test IN_LIST guarded AND NOT test IN_LIST plain)
      message(FATAL_ERROR "test ${test} (${folder}) is registered by add_test itself: use project_suite_test, "
        "project_discover_tests or, for a test that runs no GoogleTest program, project_plain_test")
    endif()
  endforeach()
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    get_target_property(is_guarded ${target} VERDICT_GUARDED)
    if(is_guarded)
      continue()
    endif()
    links_gtest(${target} found)
    if(found)
      message(FATAL_ERROR "the GoogleTest program ${target} (${folder}) runs without the verdict guard: "
        "register it with project_test, project_discover_tests or project_suite_test")
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    check_folder_registrations(${subfolder})
  endforeach()
endfunction()

# Called once the whole tree is configured.
function(check_test_registrations)
  check_folder_registrations(${CMAKE_SOURCE_DIR})
endfunction()

# mirror_skin(<target>): the program's skin folder beside the target's executable, where
# a program looks for it (its own folder + "skin"), copied again whenever a file of it
# changes. Executables of one folder share one copy: copies made side by side into the
# same place would remove each other's files.
function(mirror_skin target)
  file(RELATIVE_PATH folder ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  string(MAKE_C_IDENTIFIER "skin_mirror_${folder}" mirror)
  if(NOT TARGET ${mirror})
    file(GLOB_RECURSE skin_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/skin/*)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/skin.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -E remove_directory ${CMAKE_CURRENT_BINARY_DIR}/skin
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/skin ${CMAKE_CURRENT_BINARY_DIR}/skin
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${skin_files}
      COMMENT "Mirroring the skin into ${folder}")
    add_custom_target(${mirror} DEPENDS ${stamp})
  endif()
  add_dependencies(${target} ${mirror})
endfunction()

# mirror_pages(<target>): the program's local pages beside the target's executable, where
# the program looks for them (its own folder + "html", "InspectRecord" and "error.html"),
# copied again whenever one of them changes. One copy per folder, as for the skin.
function(mirror_pages target)
  file(RELATIVE_PATH folder ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  string(MAKE_C_IDENTIFIER "pages_mirror_${folder}" mirror)
  if(NOT TARGET ${mirror})
    file(GLOB_RECURSE page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/html/* ${CMAKE_SOURCE_DIR}/InspectRecord/*)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/pages.stamp)
    set(copies "")
    foreach(page_folder html InspectRecord)
      list(APPEND copies
        COMMAND ${CMAKE_COMMAND} -E remove_directory ${CMAKE_CURRENT_BINARY_DIR}/${page_folder}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/${page_folder}
                ${CMAKE_CURRENT_BINARY_DIR}/${page_folder})
    endforeach()
    add_custom_command(OUTPUT ${stamp}
      ${copies}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/error.html ${CMAKE_CURRENT_BINARY_DIR}/error.html
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${page_files} ${CMAKE_SOURCE_DIR}/error.html
      COMMENT "Mirroring the local pages into ${folder}")
    add_custom_target(${mirror} DEPENDS ${stamp})
  endif()
  add_dependencies(${target} ${mirror})
endfunction()

# embed_resources(<target>): the module resources of resources/<type>/<name>.<ext>
# compiled into the target, registered when it starts (FindResourceW and LoadImageW read
# them). The table is written again whenever a resource file changes.
function(embed_resources target)
  file(GLOB_RECURSE resource_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources.cpp)
  set(text "// Written by embed_resources from resources/.\n#include \"platform/base/process/Resource.h\"\n\nnamespace {\n\n")
  set(entries "")
  set(index 0)
  foreach(file IN LISTS resource_files)
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/resources ${file})
    get_filename_component(type ${relative} DIRECTORY)
    get_filename_component(name ${relative} NAME_WE)
    file(READ ${file} bytes HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
    string(APPEND text "const unsigned char kData${index}[] = {${bytes}};\n")
    string(APPEND entries "    {\"${type}\", \"${name}\", kData${index}, sizeof kData${index}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  if(index EQUAL 0)
    string(APPEND text "const bool kRegistered = true;\n\n}  // namespace\n")
  else()
    string(APPEND text "\nconst platform::ModuleResource kResources[] = {\n${entries}};\n\n"
      "const bool kRegistered = (platform::RegisterModuleResources(kResources, sizeof kResources / sizeof kResources[0]), true);\n\n"
      "}  // namespace\n")
  endif()
  file(CONFIGURE OUTPUT ${source} CONTENT "${text}")
  target_sources(${target} PRIVATE ${source})
endfunction()
