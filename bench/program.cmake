# The real program on X11 under an Xvfb of its own against the generated school, served in
# the bench's process: start to the painted frame and to a settled home page, the longest
# UI-thread wait of each job, idle CPU, requests and bytes per start, peak memory.
if(NOT TARGET campus_server_core OR NOT TARGET patrol-client)
  return()
endif()
pkg_check_modules(PROGRAM_BENCH_X11 REQUIRED IMPORTED_TARGET x11 xtst)
project_benchmark(bench_program
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProgramBench.cpp ${CMAKE_CURRENT_LIST_DIR}/BoundedWait.cpp
  LIBS campus_server_core CommonTools PkgConfig::PROGRAM_BENCH_X11 benchmark::benchmark_main)
add_dependencies(bench_program patrol-client)
target_compile_definitions(bench_program PRIVATE PATROL_CLIENT_PATH="$<TARGET_FILE:patrol-client>"
  CAMPUS_SERVER_FIXTURES="${PROJECT_SOURCE_DIR}/tools/campus-server/fixtures")
