# Installed layout. The program finds its report project, its logo and its
# "lang" folder beside its own file, so they are installed together into one
# program folder. On Linux that folder is PREFIX/lib/corvanta-printer, with
# links in PREFIX/bin (the program resolves the link to its real folder), a
# desktop entry and the application icon; on Windows it is the bin folder.
if(WIN32)
    set(CORVANTA_INSTALL_PROGRAM_DIR bin)
else()
    set(CORVANTA_INSTALL_PROGRAM_DIR lib/corvanta-printer)

    foreach(program corvanta-printer corvanta-cli)
        install(CODE "
            set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${program}\")
            file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
            file(REMOVE \"\${link}\")
            message(STATUS \"Installing: \${link} -> ../${CORVANTA_INSTALL_PROGRAM_DIR}/${program}\")
            file(CREATE_LINK \"../${CORVANTA_INSTALL_PROGRAM_DIR}/${program}\" \"\${link}\" SYMBOLIC)
        ")
    endforeach()

    # The launcher runs the link in bin, also when that folder is not on PATH.
    install(CODE "
        file(READ \"${CMAKE_SOURCE_DIR}/share/applications/corvanta-printer.desktop.in\" entry)
        string(REPLACE \"@BINDIR@\" \"\${CMAKE_INSTALL_PREFIX}/bin\" entry \"\${entry}\")
        set(target \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/corvanta-printer.desktop\")
        message(STATUS \"Installing: \${target}\")
        file(WRITE \"\${target}\" \"\${entry}\")
    ")
    install(FILES ${CMAKE_SOURCE_DIR}/share/icons/app.svg
            DESTINATION share/icons/hicolor/scalable/apps RENAME corvanta-printer.svg)
endif()
