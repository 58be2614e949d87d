; tvfm's installer for Windows, made by makensis with these definitions:
;   VERSION  the version that the installer installs (x.y.z)
;   ARCH     win32 or win64
;   BINDIR   the build's bin/, with tvfm.exe, tvfm-ctl.exe and tvfm-simcard.dll
;   ICON     the programs' icon
;   LICENSE  the licence text
;   OUTFILE  the installer to write
; It installs for all users under Program Files, runs silently with /S, and installs again
; over an earlier version where that one is (the same folder, the same key).
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "MUI2.nsh"
!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\tvfm"

Name "tvfm ${VERSION}"
OutFile "${OUTFILE}"
!if ${ARCH} == win64
  !define DEFAULT_DIR "$PROGRAMFILES64\tvfm"
!else
  !define DEFAULT_DIR "$PROGRAMFILES32\tvfm"
!endif
InstallDir "${DEFAULT_DIR}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "tvfm"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "tvfm ${VERSION} setup (${ARCH})"
VIAddVersionKey "CompanyName" "The tvfm developers"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 The tvfm developers, MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The registry view and the shortcuts' folder of the architecture, and an earlier version's
; folder (which /D= on the command line still overrides).
!macro UseViews
  SetShellVarContext all
  !if ${ARCH} == win64
    SetRegView 64
  !else
    SetRegView 32
  !endif
!macroend

Function .onInit
  !insertmacro UseViews
  !if ${ARCH} == win64
    ${IfNot} ${RunningX64}
      MessageBox MB_ICONSTOP "This is tvfm for 64-bit Windows." /SD IDOK
      Abort
    ${EndIf}
  !endif
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $INSTDIR == "${DEFAULT_DIR}"
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Section "tvfm (required)" SecPrograms
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${BINDIR}\tvfm.exe"
  File "${BINDIR}\tvfm-ctl.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\tvfm.lnk" "$INSTDIR\tvfm.exe" "" "$INSTDIR\tvfm.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "tvfm"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The tvfm developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tvfm.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Off by default: the simulated cards are for trying tvfm without a card, registered by hand
; (see docs/WINDOWS.md). An upgrade without them removes an earlier copy.
Section /o "Simulated cards (for testing)" SecSimCards
  SetOutPath "$INSTDIR"
  File "${BINDIR}\tvfm-simcard.dll"
SectionEnd

Section "-size"
  ${IfNot} ${SectionIsSelected} ${SecSimCards}
    Delete "$INSTDIR\tvfm-simcard.dll"
  ${EndIf}
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Function un.onInit
  !insertmacro UseViews
FunctionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\tvfm.lnk"
  Delete "$INSTDIR\tvfm.exe"
  Delete "$INSTDIR\tvfm-ctl.exe"
  Delete "$INSTDIR\tvfm-simcard.dll"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
