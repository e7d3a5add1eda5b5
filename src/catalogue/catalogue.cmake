add_library(corvanta_catalogue STATIC
    catalogue.h catalogue.cpp
    refresh.h refresh.cpp
    import.h import.cpp
)
target_include_directories(corvanta_catalogue PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(corvanta_catalogue PUBLIC corvanta_common_cfg corvanta_table corvanta_log corvanta_app Qt6::Core)
