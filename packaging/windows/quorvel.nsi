; The Windows installer, for 64-bit Windows: quorvel.vst3 into
; %COMMONPROGRAMFILES%\VST3 and the factory presets into
; %PROGRAMDATA%\VST3 Presets\VENDOR\PLUGIN, with an uninstaller in
; %PROGRAMFILES%\VENDOR\quorvel, listed in Add/Remove Programs, that removes
; exactly the files installed, then the folders the install made if they are
; empty. The windows build's target quorvel_installer stages the files by the
; install rules and lists them in FILES (installer_files.cmake):
;   makensis -DVERSION=1.3.0.1 -DPRODUCT=... -DVENDOR=... -DURL=... -DSUMMARY=...
;            -DFILES=files.nsh -DOUTFILE=setup.exe quorvel.nsi
; /S installs or uninstalls silently.
Unicode true
; A 64-bit installer for a 64-bit module, so that the folders and the registry
; are the 64-bit ones without redirection.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "${FILES}"

!define BUNDLE_ROOT "$COMMONFILES64\VST3"
; All users' $APPDATA, as SetShellVarContext all makes it: %PROGRAMDATA%.
!define PRESET_ROOT "$APPDATA\VST3 Presets"
!define VENDOR_FOLDER "$PROGRAMFILES64\${VENDOR}"
!define UNINSTALLER_FOLDER "${VENDOR_FOLDER}\quorvel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\quorvel"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "${UNINSTALLER_FOLDER}"
RequestExecutionLevel admin
BrandingText "${VENDOR} quorvel ${VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${VENDOR}"
VIAddVersionKey "FileDescription" "Installer of ${PRODUCT}, ${SUMMARY}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "${VENDOR}"

!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A shared folder the install is about to make is noted in the uninstall key,
; so that the uninstaller removes only folders that were not there before.
!macro NoteFolderIfNew FOLDER VALUE
  ${IfNot} ${FileExists} "${FOLDER}\*.*"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "${VALUE}" 1
  ${EndIf}
!macroend
!macro RemoveFolderIfMade FOLDER VALUE
  ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "${VALUE}"
  ${If} $0 = 1
    RMDir "${FOLDER}"
  ${EndIf}
!macroend

Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Section "quorvel"
  ; The uninstaller's place is fixed, as the folders of the bundle and the presets are.
  StrCpy $INSTDIR "${UNINSTALLER_FOLDER}"
  !insertmacro NoteFolderIfNew "${BUNDLE_ROOT}" "MadeBundleRoot"
  !insertmacro NoteFolderIfNew "${PRESET_ROOT}" "MadePresetRoot"
  !insertmacro NoteFolderIfNew "${PRESET_ROOT}\${PRESET_VENDOR}" "MadePresetVendor"
  !insertmacro NoteFolderIfNew "${VENDOR_FOLDER}" "MadeVendorFolder"

  !insertmacro InstallPackageFiles

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} (VST 3)"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${VENDOR}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${URL}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${INSTALLED_KB}
SectionEnd

Section "Uninstall"
  !insertmacro RemovePackageFiles
  !insertmacro RemoveFolderIfMade "${PRESET_ROOT}\${PRESET_VENDOR}" "MadePresetVendor"
  !insertmacro RemoveFolderIfMade "${PRESET_ROOT}" "MadePresetRoot"
  !insertmacro RemoveFolderIfMade "${BUNDLE_ROOT}" "MadeBundleRoot"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  !insertmacro RemoveFolderIfMade "${VENDOR_FOLDER}" "MadeVendorFolder"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
