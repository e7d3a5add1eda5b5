# The program's reports on top of the engine and the chart.
add_library(corvanta_report STATIC
    reportfill.h reportfill.cpp
    reportbuilder.h reportbuilder.cpp
)
target_include_directories(corvanta_report PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(corvanta_report PUBLIC corvanta_common_cfg corvanta_log corvanta_catalogue corvanta_app
    corvanta_reportengine corvanta_chart Qt6::Gui)
