add_executable(bench_shuffler ${CMAKE_CURRENT_LIST_DIR}/shuffler_bench.cpp)
target_link_libraries(bench_shuffler PRIVATE weavecraft_logic benchmark::benchmark)
