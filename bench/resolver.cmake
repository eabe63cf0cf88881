add_executable(bench_resolver ${CMAKE_CURRENT_LIST_DIR}/bench_resolver.cpp)
target_include_directories(bench_resolver PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
target_link_libraries(bench_resolver PRIVATE common benchmark::benchmark)
