# The program's reports on top of the engine and the chart.
add_library(corvanta_report STATIC
    reportfill.h reportfill.cpp
    reportbuilder.h reportbuilder.cpp
    pdfa3.h pdfa3.cpp
    recordarchive.h recordarchive.cpp
    monthoverview.h monthoverview.cpp
)
target_include_directories(corvanta_report PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
# qpdf adds the embedded log and the PDF/A-3 identification to the engine's PDF.
pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET GLOBAL libqpdf)
# Its headers ask which pointer type the code means: the standard library's.
set_property(TARGET PkgConfig::QPDF APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS POINTERHOLDER_TRANSITION=4)
target_link_libraries(corvanta_report PUBLIC corvanta_common_cfg corvanta_log corvanta_catalogue corvanta_app
    corvanta_reportengine corvanta_chart Qt6::Gui PRIVATE PkgConfig::QPDF)
