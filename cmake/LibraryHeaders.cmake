# Each library's headers are reachable only by the targets that link it. A library gets a
# tree of its own in the build folder, include/<library>/<folder>/<header>.h, with links to
# its headers, so that includes keep the form "folder/header.h"; a header of a library that a
# target does not link is not found.

# kk_library_headers(<library> <header>...): the library's headers, in the calling folder.
# A header belongs to one library.
function(kk_library_headers lib)
  set(tree ${CMAKE_BINARY_DIR}/include/${lib})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  get_property(done GLOBAL PROPERTY KK_HEADER_LIBRARIES)
  if(NOT lib IN_LIST done)
    # Start afresh, so that a header taken off the list is gone from the tree as well.
    file(REMOVE_RECURSE ${tree})
    set_property(GLOBAL APPEND PROPERTY KK_HEADER_LIBRARIES ${lib})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL INTERFACE_LIBRARY)
      target_include_directories(${lib} INTERFACE ${tree})
    else()
      target_include_directories(${lib} PUBLIC ${tree})
    endif()
  endif()
  foreach(header IN LISTS ARGN)
    if(folder)
      set(name ${folder}/${header})
    else()
      set(name ${header})
    endif()
    if(header MATCHES "/" OR NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
      message(FATAL_ERROR "kk_library_headers(${lib}): ${name} is not a header of this folder")
    endif()
    get_property(owner GLOBAL PROPERTY KK_HEADER_OWNER_${name})
    if(owner)
      message(FATAL_ERROR "kk_library_headers(${lib}): ${name} belongs to ${owner} already")
    endif()
    set_property(GLOBAL PROPERTY KK_HEADER_OWNER_${name} ${lib})
    set_property(GLOBAL APPEND PROPERTY KK_HEADERS ${name})
    get_filename_component(dir ${tree}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${tree}/${name} SYMBOLIC COPY_ON_ERROR)
  endforeach()
endfunction()

# kk_check_headers_owned(<folder>...): fails the configuration on a header of these folders
# (relative to the source root, "." for the root) that no library names, since no target
# could include it.
function(kk_check_headers_owned)
  get_property(owned GLOBAL PROPERTY KK_HEADERS)
  set(missing "")
  foreach(folder IN LISTS ARGN)
    file(GLOB headers RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    foreach(name IN LISTS headers)
      if(NOT name IN_LIST owned)
        list(APPEND missing ${name})
      endif()
    endforeach()
  endforeach()
  if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "Headers of no library: ${missing}. Name each in kk_library_headers() "
                        "of the library it belongs to.")
  endif()
endfunction()
