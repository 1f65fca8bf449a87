# Where cmake --install puts things, all in this one place: the prefix and,
# relative to it, QUORVEL_INSTALL_BUNDLE_DIR (quorvel.vst3) and
# QUORVEL_INSTALL_PRESET_DIR (the factory presets' VENDOR/PLUGIN folder).
# Relative, so that a --prefix or a package's staging folder moves both.
#
#   layout          prefix               bundle dir                       preset dir
#   Linux user      ~/.vst3 (default)    .                                presets
#   Linux system    /usr                 lib/vst3                         share/vst3/presets
#   macOS user      ~/Library/Audio (d.) Plug-Ins/VST3                    Presets
#   macOS system    /Library/Audio       Plug-Ins/VST3                    Presets
#   Windows system  C:/ (default)        Program Files/Common Files/VST3  ProgramData/VST3 Presets
#
# (/usr/local with the Linux system folders is read by hosts too.) Windows
# keeps plug-ins in %COMMONPROGRAMFILES%\VST3 and factory presets in
# %PROGRAMDATA%\VST3 Presets, two folders that share only the drive: the
# default prefix is the drive of %COMMONPROGRAMFILES%; a cross build has
# none and needs a prefix. An explicit prefix and explicit folders win.
if(APPLE)
  set(QUORVEL_DEFAULT_PREFIX "$ENV{HOME}/Library/Audio")
  set(QUORVEL_DEFAULT_BUNDLE_DIR "Plug-Ins/VST3")
  set(QUORVEL_DEFAULT_PRESET_DIR "Presets")
elseif(WIN32)
  set(QUORVEL_DEFAULT_BUNDLE_DIR "Program Files/Common Files/VST3")
  set(QUORVEL_DEFAULT_PRESET_DIR "ProgramData/VST3 Presets")
  # The system's own folders where it names them, each relative to its drive.
  if(DEFINED ENV{COMMONPROGRAMFILES})
    string(REPLACE "\\" "/" QUORVEL_COMMON_FILES "$ENV{COMMONPROGRAMFILES}")
    string(REGEX MATCH "^[A-Za-z]:/" QUORVEL_DEFAULT_PREFIX "${QUORVEL_COMMON_FILES}")
    string(REGEX REPLACE "^[A-Za-z]:/" "" QUORVEL_COMMON_FILES "${QUORVEL_COMMON_FILES}")
    set(QUORVEL_DEFAULT_BUNDLE_DIR "${QUORVEL_COMMON_FILES}/VST3")
  endif()
  if(DEFINED ENV{PROGRAMDATA} AND QUORVEL_DEFAULT_PREFIX)
    string(REPLACE "\\" "/" QUORVEL_PROGRAM_DATA "$ENV{PROGRAMDATA}")
    string(FIND "${QUORVEL_PROGRAM_DATA}" "${QUORVEL_DEFAULT_PREFIX}" QUORVEL_ON_THE_DRIVE)
    if(QUORVEL_ON_THE_DRIVE EQUAL 0)
      string(REGEX REPLACE "^[A-Za-z]:/" "" QUORVEL_PROGRAM_DATA "${QUORVEL_PROGRAM_DATA}")
      set(QUORVEL_DEFAULT_PRESET_DIR "${QUORVEL_PROGRAM_DATA}/VST3 Presets")
    endif()
  endif()
else()
  set(QUORVEL_DEFAULT_PREFIX "$ENV{HOME}/.vst3")
  set(QUORVEL_DEFAULT_BUNDLE_DIR ".")
  set(QUORVEL_DEFAULT_PRESET_DIR "presets")
endif()

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND QUORVEL_DEFAULT_PREFIX)
  set(CMAKE_INSTALL_PREFIX "${QUORVEL_DEFAULT_PREFIX}" CACHE PATH
    "Where the folders below are installed (see cmake/install_layout.cmake)" FORCE)
endif()
set(QUORVEL_INSTALL_BUNDLE_DIR "${QUORVEL_DEFAULT_BUNDLE_DIR}" CACHE STRING
  "The folder of quorvel.vst3, relative to the prefix")
set(QUORVEL_INSTALL_PRESET_DIR "${QUORVEL_DEFAULT_PRESET_DIR}" CACHE STRING
  "The folder of the factory presets' VENDOR/PLUGIN folder, relative to the prefix")
