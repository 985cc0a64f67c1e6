# The help pages, copied into a "help" folder beside the built program and installed under
# share/velmorant/help (the program looks in both places).
file(GLOB help_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/help/*.html)
set(help_copies)
foreach(page ${help_pages})
    get_filename_component(name ${page} NAME)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/help/${name})
    add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page} ${copy}
                       DEPENDS ${page} VERBATIM)
    list(APPEND help_copies ${copy})
endforeach()
add_custom_target(velmorant_help_pages ALL DEPENDS ${help_copies})
add_dependencies(VelmorantDesktop velmorant_help_pages)
include(GNUInstallDirs)
install(FILES ${help_pages} DESTINATION ${CMAKE_INSTALL_DATADIR}/velmorant/help)
