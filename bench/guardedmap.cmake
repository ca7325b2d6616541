# The shared caches' Size and Copy at 10,000 and 100,000 plans, beside a plain map behind
# a mutex doing the same.
project_benchmark(bench_guardedmap
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GuardedMapBench.cpp
  LIBS CommonTools data)
