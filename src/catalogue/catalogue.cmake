add_library(corvanta_catalogue STATIC
    catalogue.h catalogue.cpp
    refresh.h refresh.cpp
    import.h import.cpp
    dbarchive.h dbarchive.cpp
    journal.h journal.cpp
    workdirlock.h workdirlock.cpp
    records.h records.cpp
)
target_include_directories(corvanta_catalogue PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(corvanta_catalogue PUBLIC corvanta_common_cfg corvanta_table corvanta_log corvanta_app Qt6::Core)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip zlib)
target_link_libraries(corvanta_catalogue PRIVATE PkgConfig::MINIZIP)
