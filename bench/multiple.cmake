add_executable(bench_multiple ${CMAKE_CURRENT_LIST_DIR}/multiple_bench.cpp)
target_link_libraries(bench_multiple PRIVATE loomcraft_logic benchmark::benchmark)
