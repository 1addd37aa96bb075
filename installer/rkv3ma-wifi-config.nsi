; Installer of RKV3MA Wi-Fi Config, made by installer/build-installer from the folder that
; installer/stage-windows filled (the program, the command line and what they load):
;   makensis /DFILES=<files.nsh> /DVERSION=<x.y.z> /DOUTPUT=<setup.exe> [/DSIGN=<command>]
;            [/DPLUGINS=<folder>] installer/rkv3ma-wifi-config.nsi
; FILES lists the staged files (INSTALL_FILES and REMOVE_FILES), so that the uninstaller removes
; what was installed and nothing else. Installs for the current user or for all users (the page
; asks, offering the mode and folder of an earlier install; /CurrentUser or /AllUsers on the
; command line for a silent /S install), adds a Start menu shortcut and an entry in Apps &
; features, and ends by showing how to store the two credentials. An earlier install in the same
; mode, and the current user's own install when installing for all users, are removed first by
; their own uninstallers, so nothing is doubled. Neither the installer nor the uninstaller touches
; a file while the program or its command line runs: they ask the user to close it (a silent run
; stops with exit code 2). Its pages are in English or German, as the user's display language is.
Unicode true
Target amd64-unicode
ManifestDPIAware true

!ifndef FILES
  !error "Give the list of staged files that installer/build-installer writes: /DFILES=<files.nsh>"
!endif
!ifndef VERSION
  !error "Give the program's version, as the build wrote it to version.txt: /DVERSION=<x.y.z>"
!endif
!ifndef OUTPUT
  !define OUTPUT "rkv3ma-wifi-config-setup.exe"
!endif

!define PRODUCT "RKV3MA Wi-Fi Config"
!define EXE "rkv3ma-wifi-config.exe"
!define CLI_EXE "rkv3ma-wifi-config-cli.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\RKV3MA-WiFi-Config"
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "RKV3MA Wi-Fi Config"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!ifdef PLUGINS
  ; NSIS's own plugins, signed, found before the ones NSIS brings.
  !addplugindir /amd64-unicode "${PLUGINS}"
!endif
!ifdef SIGN
  ; The uninstaller is signed as NSIS makes it, so the one written at install time carries the
  ; signature; the installer last of all.
  !uninstfinalize '${SIGN} "%1"' = 0
  !finalize '${SIGN} "%1"' = 0
!endif
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include "${FILES}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTPUT}"
RequestExecutionLevel user
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "LegalCopyright" ""

!define MUI_FINISHPAGE_TEXT "$(FINISH_TEXT)"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; In the user's display language where it is one of these (English otherwise), as Windows picks it.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!include /CHARSET=UTF8 "${__FILEDIR__}/texts.nsh"

Function .onInit
  ; A folder given with /D= is in $INSTDIR already; MultiUser's start puts its default there.
  StrCpy $0 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; Sets $R1 to "running" if FILE exists and cannot be opened for writing, as a running program's
; file cannot.
!macro MARK_IF_RUNNING file
  ${If} ${FileExists} "${file}"
    ClearErrors
    FileOpen $R2 "${file}" a
    ${If} ${Errors}
      StrCpy $R1 "running"
    ${Else}
      FileClose $R2
    ${EndIf}
  ${EndIf}
!macroend

; Asks the user to close the program and its command line while either runs from the folder
; given; a silent run takes Cancel. Cancel ends the run with exit code 2, nothing changed.
!macro PROGRAMS_CLOSED_FUNCTION un
Function ${un}ProgramsClosed  ; folder on the stack
  Exch $R0
  Push $R1
  Push $R2
  ${Do}
    StrCpy $R1 ""
    !insertmacro MARK_IF_RUNNING "$R0\${EXE}"
    !insertmacro MARK_IF_RUNNING "$R0\${CLI_EXE}"
    ${If} $R1 == ""
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(PROGRAM_RUNNING)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
    retry:
  ${Loop}
  Pop $R2
  Pop $R1
  Pop $R0
FunctionEnd
!macroend
!insertmacro PROGRAMS_CLOSED_FUNCTION ""
!insertmacro PROGRAMS_CLOSED_FUNCTION "un."

; Runs the uninstaller of an earlier install in FOLDER where it is (so that it ends before this
; goes on) and removes it; stops if it fails.
Function RemoveEarlierInstall  ; mode ("CurrentUser" or "AllUsers"), folder on the stack
  Exch $R0  ; folder
  Exch
  Exch $R1  ; mode
  Push $R2
  ${If} $R0 != ""
  ${AndIf} ${FileExists} "$R0\uninstall.exe"
    Push $R0
    Call ProgramsClosed
    DetailPrint "$(REMOVING_EARLIER)"
    ClearErrors
    ExecWait '"$R0\uninstall.exe" /S /$R1 _?=$R0' $R2
    ${If} ${Errors}
    ${OrIf} $R2 <> 0
      MessageBox MB_OK|MB_ICONSTOP "$(EARLIER_NOT_REMOVED)" /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
    Delete "$R0\uninstall.exe"
    RMDir "$R0"
  ${EndIf}
  Pop $R2
  Pop $R1
  Pop $R0
FunctionEnd

Section "Program"
  Push $INSTDIR
  Call ProgramsClosed
  ; The earlier install of this mode (wherever it went), and when installing for all users the
  ; current user's own: one program, one Start menu entry, one entry in Apps & features.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  Push $MultiUser.InstallMode
  Push $0
  Call RemoveEarlierInstall
  ${If} $MultiUser.InstallMode == "AllUsers"
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    Push "CurrentUser"
    Push $0
    Call RemoveEarlierInstall
  ${EndIf}
  !insertmacro INSTALL_FILES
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
  Push $INSTDIR
  Call un.ProgramsClosed
  ; What was installed, by name: a folder chosen for the install may hold the user's own files.
  !insertmacro REMOVE_FILES
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
