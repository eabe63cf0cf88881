# The article editor in the real widget (offscreen): key releases and Open of large articles.
add_executable(bench_editor ${CMAKE_CURRENT_LIST_DIR}/editor_bench.cpp)
target_link_libraries(bench_editor PRIVATE loomcraft_ui Qt6::Test benchmark::benchmark)
