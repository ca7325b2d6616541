# Resident memory of the REST transport refusing a reply at its cap, against a server whose
# body never ends: the peak while it reads and what stays once the refusal is told.
project_benchmark(bench_refused_reply
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/RefusedReplyBench.cpp
  LIBS CommonTools ZLIB::ZLIB)
