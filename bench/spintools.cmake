add_executable(bench_spintools ${CMAKE_CURRENT_LIST_DIR}/bench_spintools.cpp)
target_link_libraries(bench_spintools PRIVATE common benchmark::benchmark)
