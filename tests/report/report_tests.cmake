corvanta_add_test(NAME tst_reportfill SOURCES tst_reportfill.cpp LIBS corvanta_report corvanta_loggen)
corvanta_add_test(NAME tst_reportbuilder SOURCES tst_reportbuilder.cpp LIBS corvanta_report corvanta_clicmd corvanta_loggen Qt6::Widgets)
target_include_directories(tst_reportbuilder PRIVATE ${CMAKE_SOURCE_DIR}/tests/cli)
