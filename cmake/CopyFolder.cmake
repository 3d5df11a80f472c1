# cmake -DFROM=<folder> -DTO=<folder> -P CopyFolder.cmake
# Copies a folder's contents when the folder exists; a folder that is not
# there yet (no report layout committed, say) leaves an empty target folder.
file(MAKE_DIRECTORY "${TO}")
if(EXISTS "${FROM}")
  file(COPY "${FROM}/" DESTINATION "${TO}")
endif()
