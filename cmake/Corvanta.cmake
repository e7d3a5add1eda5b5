# Settings shared by every target of the project.
add_library(corvanta_common_cfg INTERFACE)
target_compile_features(corvanta_common_cfg INTERFACE cxx_std_17)
target_compile_definitions(corvanta_common_cfg INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_DISABLE_DEPRECATED_UP_TO=0x060000)
if(MSVC)
    target_compile_options(corvanta_common_cfg INTERFACE /W4 /utf-8)
else()
    target_compile_options(corvanta_common_cfg INTERFACE -Wall -Wextra -Wpedantic)
endif()

# Every test and benchmark program keeps the link socket's broadcasts on
# loopback, also when it is started outside CTest.
add_library(corvanta_loopback_only OBJECT ${PROJECT_SOURCE_DIR}/tests/support/loopbackonly.cpp)
target_link_libraries(corvanta_loopback_only PRIVATE corvanta_common_cfg Qt6::Network)

# corvanta_add_test(NAME name SOURCES ... LIBS ... [ISOLATED_NETWORK])
# One Qt Test executable per test file, registered with CTest. Every test runs
# on the offscreen platform and with the link layer's broadcast address bent to
# loopback, so that no test can reach another machine. ISOLATED_NETWORK runs
# the test in a network namespace of its own where the system allows it, for
# tests that bind the controller's port 8001 or listen for broadcasts.
function(corvanta_add_test)
    cmake_parse_arguments(T "ISOLATED_NETWORK" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES} $<TARGET_OBJECTS:corvanta_loopback_only>)
    target_link_libraries(${T_NAME} PRIVATE corvanta_common_cfg Qt6::Test Qt6::Network ${T_LIBS})
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(T_ISOLATED_NETWORK AND NOT WIN32)
        add_test(NAME ${T_NAME} COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/isolated-network.sh $<TARGET_FILE:${T_NAME}>)
    else()
        add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    endif()
    set_tests_properties(${T_NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CORVANTA_BROADCAST_ADDRESS=127.255.255.255;LC_ALL=C.UTF-8"
        TIMEOUT 300)
endfunction()
