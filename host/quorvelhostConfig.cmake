# find_package(quorvelhost CONFIG): the host library as quorvelhost::host, with
# the VST 3 ABI declarations it is written against as quorvelhost::abi.
include(${CMAKE_CURRENT_LIST_DIR}/quorvelhostTargets.cmake)
