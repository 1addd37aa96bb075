; Installer of RKV3MA Wi-Fi Config. Its input is the folder that windeployqt filled with the
; program and its Qt libraries:
;   makensis /DSTAGING=<folder> /DVERSION=<x.y.z> /DOUTPUT=<setup.exe> installer/rkv3ma-wifi-config.nsi
; Installs for the current user or for all users (the page asks; /CurrentUser or /AllUsers on
; the command line for a silent /S install), adds a Start menu shortcut and an entry in Apps &
; features, and ends by showing how to store the two credentials.
Unicode true
Target amd64-unicode
ManifestDPIAware true

!ifndef STAGING
  !error "Give the folder with the program: /DSTAGING=<folder>"
!endif
!ifndef VERSION
  !error "Give the program's version, as the build wrote it to version.txt: /DVERSION=<x.y.z>"
!endif
!ifndef OUTPUT
  !define OUTPUT "rkv3ma-wifi-config-setup.exe"
!endif

!define PRODUCT "RKV3MA Wi-Fi Config"
!define EXE "rkv3ma-wifi-config.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\RKV3MA-WiFi-Config"
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "RKV3MA Wi-Fi Config"
!define MULTIUSER_USE_PROGRAMFILES64
!include MultiUser.nsh
!include MUI2.nsh
!include x64.nsh

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTPUT}"
RequestExecutionLevel user
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "LegalCopyright" ""

!define MUI_FINISHPAGE_TEXT "Before the first run, store the two passwords the tool needs in Windows Credential Manager. In a Command Prompt:$\r$\n$\r$\ncmdkey /generic:RKV3MA-WiFi-Config:device-wifi-password /user:rkv3ma /pass$\r$\ncmdkey /generic:RKV3MA-WiFi-Config:router-password /user:admin /pass$\r$\n$\r$\nEach asks for the password, so it never stands on a command line."
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Program"
  SetOutPath "$INSTDIR"
  File /r "${STAGING}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE}"
  ; SHCTX is the current user's or the machine's hive, as the install mode chose.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  RMDir /r "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
