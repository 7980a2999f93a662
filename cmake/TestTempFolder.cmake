# The tests' temporary folder FOLDER: made empty before the tests
# (STEP=make); after them (STEP=check) what they left in it is listed and
# removed, and the check fails.
if(STEP STREQUAL "make")
  file(REMOVE_RECURSE ${FOLDER})
  file(MAKE_DIRECTORY ${FOLDER})
else()
  file(GLOB left LIST_DIRECTORIES true ${FOLDER}/* ${FOLDER}/.*)
  file(REMOVE_RECURSE ${FOLDER})
  if(left)
    list(JOIN left "\n  " listed)
    message(FATAL_ERROR "The tests left in their temporary folder:\n  ${listed}")
  endif()
endif()
