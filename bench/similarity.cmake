# The similarity report and guard of Multiple Spin, run by hand:
#   ./bench_similarity [VERSIONS [GUARDED_VERSIONS]]
add_executable(bench_similarity ${CMAKE_CURRENT_LIST_DIR}/similarity_bench.cpp)
target_link_libraries(bench_similarity PRIVATE loomcraft_logic)
