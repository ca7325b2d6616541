# The report download's per-plan reads at a generated school of 1,000 and 10,000 plans,
# served in the bench's process, beside the same requests replayed bare over libcurl.
if(NOT TARGET campus_server_core)
  return()
endif()
project_benchmark(bench_download
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DownloadBench.cpp
  LIBS app_records campus_server_core data CommonTools PkgConfig::CURL)
target_compile_definitions(bench_download PRIVATE
  CAMPUS_SERVER_FIXTURES="${PROJECT_SOURCE_DIR}/tools/campus-server/fixtures")
