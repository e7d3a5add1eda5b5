corvanta_add_test(NAME tst_reportfill SOURCES tst_reportfill.cpp LIBS corvanta_report corvanta_loggen)
corvanta_add_test(NAME tst_reportbuilder SOURCES tst_reportbuilder.cpp LIBS corvanta_report corvanta_clicmd corvanta_loggen Qt6::Widgets)
target_include_directories(tst_reportbuilder PRIVATE ${CMAKE_SOURCE_DIR}/tests/cli)
corvanta_add_test(NAME tst_recordarchive SOURCES tst_recordarchive.cpp workdirfixture.h
    LIBS corvanta_report corvanta_clicmd corvanta_loggen Qt6::Widgets PkgConfig::QPDF)
target_include_directories(tst_recordarchive PRIVATE ${CMAKE_SOURCE_DIR}/tests/cli)
corvanta_add_test(NAME tst_monthoverview SOURCES tst_monthoverview.cpp workdirfixture.h
    LIBS corvanta_report corvanta_clicmd corvanta_loggen Qt6::Widgets)
target_include_directories(tst_monthoverview PRIVATE ${CMAKE_SOURCE_DIR}/tests/cli)
