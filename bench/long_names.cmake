# A page's list whose rows hold a 40,000-character name, laid out (as a tab click shows
# the page) and painted, beside the same list holding short names.
project_benchmark(bench_long_names
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LongNameBench.cpp ${CMAKE_CURRENT_LIST_DIR}/HeadlessMain.cpp
  LIBS ui_controls ui_core testing_driver)
