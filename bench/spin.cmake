# loomcraft-cli spin end to end on generated articles, run by hand from the build's bin folder:
#   ./bench_spin_cli [MEGABYTES...]     (1 and 100 by default; loomcraft-cli beside it)
add_executable(bench_spin_cli ${CMAKE_CURRENT_LIST_DIR}/spin_cli_bench.cpp)
target_link_libraries(bench_spin_cli PRIVATE common)
add_dependencies(bench_spin_cli loomcraft-cli)
