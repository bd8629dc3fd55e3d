; Windows setup for zt:Reverb: the 32-bit and (on 64-bit Windows) the 64-bit
; VST 2 plug-in, each in a VST folder of its bitness; the VST 3 bundle and the
; CLAP plug-in of each bitness in the Common Files\VST3 and Common Files\CLAP
; folders of that bitness, where their hosts look; and one shared folder with
; the help file and the preset library that all the plug-ins find through the
; registry.
;
; Built by tools/release.sh and by the installer tests:
;   makensis -DVERSION=1.0.0 -DOUTFILE=... -DDLL32=... -DDLL64=... -DLIBRARY=...
;            -DVST3_32=... -DVST3_64=... -DCLAP32=... -DCLAP64=...
;            -DLICENSE=... -DNOTICES=... [-DHELP=...] ztreverb.nsi
; VST3_32 and VST3_64 are the ztReverb.vst3 bundle folders of the win32 and
; win64 builds.
;
; Silent use: Setup.exe /S [/VST32=<folder>] [/VST64=<folder>] [/NO32] [/NO64] [/NOCLAP]

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh
!include Sections.nsh

!define PRODUCT "zt:Reverb"
!define PUBLISHER "Lorimette Corvane"
!define PLUGIN_FILE "ztReverbVST.dll"
!define CLAP_FILE "ztReverb.clap"
!define LIBRARY_FILE "ztReverbVST.ini"
!define HELP_FILE "CorvaneztReverb.chm"
!define IDENTITY "SOFTWARE\Classes\CLSID\{365AB2C5-FD28-4D7E-938E-E2458050F332}"
!define PRODUCT_KEY "Software\Lorimette Corvane\zt-Reverb"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\zt-Reverb"
!define UNINSTALLER "Uninstall zt-Reverb.exe"
!define VST3_BUNDLE "ztReverb.vst3"

Name "${PRODUCT}"
Caption "${PRODUCT} ${VERSION} Setup"
UninstallCaption "${PRODUCT} ${VERSION} Uninstall"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Lorimette Corvane\zt-Reverb"
BrandingText "${PUBLISHER}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (C) Lorimette Corvane"

Var Vst32Dir
Var Vst64Dir
Var DataDir
Var OldVst32Dir
Var OldVst64Dir

!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_WELCOMEPAGE_TEXT "This will install ${PRODUCT} ${VERSION}, a stereo algorithmic reverb \
for VST 2, VST 3 and CLAP hosts, on your computer.$\r$\n$\r$\nPlease close your audio applications before you \
continue. Your own presets are kept when you upgrade.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_COMPONENTS

!define MUI_PAGE_CUSTOMFUNCTION_PRE skipVst32Page
!define MUI_PAGE_HEADER_TEXT "32-bit VST Plug-in Folder"
!define MUI_PAGE_HEADER_SUBTEXT "Choose the folder where your 32-bit hosts look for VST plug-ins."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Setup will install the 32-bit ${PRODUCT} plug-in into the \
following folder. Choose the VST plug-in folder that your 32-bit host scans."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "32-bit VST plug-in folder"
!define MUI_DIRECTORYPAGE_VARIABLE $Vst32Dir
!insertmacro MUI_PAGE_DIRECTORY

!define MUI_PAGE_CUSTOMFUNCTION_PRE skipVst64Page
!define MUI_PAGE_HEADER_TEXT "64-bit VST Plug-in Folder"
!define MUI_PAGE_HEADER_SUBTEXT "Choose the folder where your 64-bit hosts look for VST plug-ins."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Setup will install the 64-bit ${PRODUCT} plug-in into the \
following folder. Choose the VST plug-in folder that your 64-bit host scans."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "64-bit VST plug-in folder"
!define MUI_DIRECTORYPAGE_VARIABLE $Vst64Dir
!insertmacro MUI_PAGE_DIRECTORY

!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

!include "library_merge.nsh"

; The help and the library live in one folder that every user of the machine
; may write: the plug-in saves the library there whenever a preset changes.
Section "Help and preset library (required)" SecShared
    SectionIn RO
    SetOutPath "$DataDir"
!ifdef HELP
    File "/oname=${HELP_FILE}" "${HELP}"
!endif
    InitPluginsDir
    File "/oname=$PLUGINSDIR\factory.ini" "${LIBRARY}"
    Push "$PLUGINSDIR\factory.ini"
    Push "$DataDir\${LIBRARY_FILE}"
    Call mergeLibrary
    ; ProgramData lets users create files but not change those that others
    ; (here: the installer) created, so ordinary users get modify rights on
    ; the folder and everything in it. *S-1-5-32-545 is the Users group.
    nsExec::ExecToLog '"$SYSDIR\icacls.exe" "$DataDir" /grant *S-1-5-32-545:(OI)(CI)M /T /Q'
    Pop $0
    ${If} $0 != 0
        DetailPrint "Could not give users write access to $DataDir (icacls: $0)."
    ${EndIf}
SectionEnd

Section "32-bit VST plug-in" SecVst32
    SetOutPath "$Vst32Dir"
    File "/oname=${PLUGIN_FILE}" "${DLL32}"
    ${If} $OldVst32Dir != ""
    ${AndIf} $OldVst32Dir != $Vst32Dir
        Delete "$OldVst32Dir\${PLUGIN_FILE}"
    ${EndIf}
    SetRegView 32
    WriteRegStr HKLM "${IDENTITY}" "PluginPath" "$DataDir"
    WriteRegStr HKLM "${IDENTITY}\InProcServer32" "" "$Vst32Dir\${PLUGIN_FILE}"
    WriteRegStr HKLM "${PRODUCT_KEY}" "Vst32Dir" "$Vst32Dir"
    ; The VST 3 bundle goes where every 32-bit VST 3 host looks.
    SetOutPath "$COMMONFILES32\VST3\${VST3_BUNDLE}\Contents\x86-win"
    File "/oname=${VST3_BUNDLE}" "${VST3_32}/Contents/x86-win/${VST3_BUNDLE}"
    SetOutPath "$COMMONFILES32\VST3\${VST3_BUNDLE}\Contents\Resources"
    File "${VST3_32}/Contents/Resources/moduleinfo.json"
SectionEnd

Section "64-bit VST plug-in" SecVst64
    ${DisableX64FSRedirection}
    SetOutPath "$Vst64Dir"
    File "/oname=${PLUGIN_FILE}" "${DLL64}"
    ${If} $OldVst64Dir != ""
    ${AndIf} $OldVst64Dir != $Vst64Dir
        Delete "$OldVst64Dir\${PLUGIN_FILE}"
    ${EndIf}
    ; The VST 3 bundle goes where every 64-bit VST 3 host looks.
    SetOutPath "$COMMONFILES64\VST3\${VST3_BUNDLE}\Contents\x86_64-win"
    File "/oname=${VST3_BUNDLE}" "${VST3_64}/Contents/x86_64-win/${VST3_BUNDLE}"
    SetOutPath "$COMMONFILES64\VST3\${VST3_BUNDLE}\Contents\Resources"
    File "${VST3_64}/Contents/Resources/moduleinfo.json"
    ${EnableX64FSRedirection}
    SetRegView 64
    WriteRegStr HKLM "${IDENTITY}" "PluginPath" "$DataDir"
    WriteRegStr HKLM "${IDENTITY}\InProcServer32" "" "$Vst64Dir\${PLUGIN_FILE}"
    SetRegView 32
    WriteRegStr HKLM "${PRODUCT_KEY}" "Vst64Dir" "$Vst64Dir"
SectionEnd

; CLAP hosts look in the CLAP folder of Common Files: the 32-bit one for
; 32-bit hosts, the 64-bit one for 64-bit hosts. The folders are fixed, so
; nothing needs recording for the uninstaller.
Section "32-bit CLAP plug-in" SecClap32
    SetOutPath "$COMMONFILES32\CLAP"
    File "/oname=${CLAP_FILE}" "${CLAP32}"
SectionEnd

Section "64-bit CLAP plug-in" SecClap64
    SetOutPath "$COMMONFILES64\CLAP"
    File "/oname=${CLAP_FILE}" "${CLAP64}"
SectionEnd

Section "-Uninstaller and Apps entry"
    SetRegView 32
    SetOutPath "$INSTDIR"
    File "/oname=License.txt" "${LICENSE}"
    File "/oname=ThirdPartyNotices.txt" "${NOTICES}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    WriteRegStr HKLM "${PRODUCT_KEY}" "DataDir" "$DataDir"
    WriteRegStr HKLM "${PRODUCT_KEY}" "Version" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecShared} "The help and the preset library with the factory \
presets, shared by all the plug-ins. An existing library keeps your presets."
    !insertmacro MUI_DESCRIPTION_TEXT ${SecVst32} "The VST 2 and VST 3 plug-ins for 32-bit hosts."
    !insertmacro MUI_DESCRIPTION_TEXT ${SecVst64} "The VST 2 and VST 3 plug-ins for 64-bit hosts \
(64-bit Windows only)."
    !insertmacro MUI_DESCRIPTION_TEXT ${SecClap32} "The CLAP plug-in for 32-bit CLAP hosts, in \
Common Files\CLAP."
    !insertmacro MUI_DESCRIPTION_TEXT ${SecClap64} "The CLAP plug-in for 64-bit CLAP hosts, in \
Common Files\CLAP (64-bit Windows only)."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; A default VST folder: the host-wide setting HKLM\SOFTWARE\VST
; "VSTPluginsPath" of that registry view when a host has made one, else the
; folder most VST 2 hosts scan by default.
!macro defaultVstFolder view fallback result
    SetRegView ${view}
    ReadRegStr ${result} HKLM "SOFTWARE\VST" "VSTPluginsPath"
    ${If} ${result} == ""
        StrCpy ${result} "${fallback}"
    ${EndIf}
    SetRegView 32
!macroend

Function .onInit
    ; In the all-users context $APPDATA is the machine's shared application
    ; data folder (C:\ProgramData).
    SetShellVarContext all
    StrCpy $DataDir "$APPDATA\Lorimette Corvane\zt-Reverb"

    SetRegView 32
    ReadRegStr $OldVst32Dir HKLM "${PRODUCT_KEY}" "Vst32Dir"
    ReadRegStr $OldVst64Dir HKLM "${PRODUCT_KEY}" "Vst64Dir"
    StrCpy $Vst32Dir $OldVst32Dir
    StrCpy $Vst64Dir $OldVst64Dir
    ${If} $Vst32Dir == ""
        !insertmacro defaultVstFolder 32 "$PROGRAMFILES\Steinberg\VstPlugins" $Vst32Dir
    ${EndIf}
    ${If} $Vst64Dir == ""
    ${AndIf} ${RunningX64}
        !insertmacro defaultVstFolder 64 "$PROGRAMFILES64\Steinberg\VstPlugins" $Vst64Dir
    ${EndIf}

    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/VST32=" $R1
    ${IfNot} ${Errors}
        StrCpy $Vst32Dir $R1
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/VST64=" $R1
    ${IfNot} ${Errors}
        StrCpy $Vst64Dir $R1
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/NO32" $R1
    ${IfNot} ${Errors}
        !insertmacro UnselectSection ${SecVst32}
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/NO64" $R1
    ${IfNot} ${Errors}
        !insertmacro UnselectSection ${SecVst64}
    ${EndIf}
    ClearErrors
    ${GetOptions} $R0 "/NOCLAP" $R1
    ${IfNot} ${Errors}
        !insertmacro UnselectSection ${SecClap32}
        !insertmacro UnselectSection ${SecClap64}
    ${EndIf}

    ${IfNot} ${RunningX64}
        !insertmacro UnselectSection ${SecVst64}
        !insertmacro SetSectionFlag ${SecVst64} ${SF_RO}
        !insertmacro UnselectSection ${SecClap64}
        !insertmacro SetSectionFlag ${SecClap64} ${SF_RO}
    ${EndIf}
FunctionEnd

Function skipVst32Page
    ${IfNot} ${SectionIsSelected} ${SecVst32}
        Abort
    ${EndIf}
FunctionEnd

Function skipVst64Page
    ${IfNot} ${SectionIsSelected} ${SecVst64}
        Abort
    ${EndIf}
FunctionEnd

; Removes the plug-ins, the help and the registry values. The preset library
; holds the user's own presets: it goes only when the user says so, and a
; silent uninstall keeps it.
Section "Uninstall"
    SetShellVarContext all
    SetRegView 32
    ReadRegStr $Vst32Dir HKLM "${PRODUCT_KEY}" "Vst32Dir"
    ReadRegStr $Vst64Dir HKLM "${PRODUCT_KEY}" "Vst64Dir"
    ReadRegStr $DataDir HKLM "${PRODUCT_KEY}" "DataDir"
    ${If} $DataDir == ""
        StrCpy $DataDir "$APPDATA\Lorimette Corvane\zt-Reverb"
    ${EndIf}

    ${If} $Vst32Dir != ""
        Delete "$Vst32Dir\${PLUGIN_FILE}"
    ${EndIf}
    ; Only our bundle: the VST3 folder belongs to every host and plug-in.
    RMDir /r "$COMMONFILES32\VST3\${VST3_BUNDLE}"
    DeleteRegValue HKLM "${IDENTITY}" "PluginPath"
    DeleteRegKey HKLM "${IDENTITY}\InProcServer32"
    DeleteRegKey /ifempty HKLM "${IDENTITY}"

    ; The CLAP folders stay when other plug-ins are in them.
    Delete "$COMMONFILES32\CLAP\${CLAP_FILE}"
    RMDir "$COMMONFILES32\CLAP"

    ${If} ${RunningX64}
        ${If} $Vst64Dir != ""
            ${DisableX64FSRedirection}
            Delete "$Vst64Dir\${PLUGIN_FILE}"
            ${EnableX64FSRedirection}
        ${EndIf}
        ${DisableX64FSRedirection}
        RMDir /r "$COMMONFILES64\VST3\${VST3_BUNDLE}"
        ${EnableX64FSRedirection}
        Delete "$COMMONFILES64\CLAP\${CLAP_FILE}"
        RMDir "$COMMONFILES64\CLAP"
        SetRegView 64
        DeleteRegValue HKLM "${IDENTITY}" "PluginPath"
        DeleteRegKey HKLM "${IDENTITY}\InProcServer32"
        DeleteRegKey /ifempty HKLM "${IDENTITY}"
        SetRegView 32
    ${EndIf}

    Delete "$DataDir\${HELP_FILE}"
    ${If} ${FileExists} "$DataDir\${LIBRARY_FILE}"
        MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
            "Do you also want to remove the preset library with your own presets?$\r$\n$\r$\n\
$DataDir\${LIBRARY_FILE}$\r$\n$\r$\nChoose No to keep it for a later installation." \
            /SD IDNO IDNO keepLibrary
        Delete "$DataDir\${LIBRARY_FILE}"
    keepLibrary:
    ${EndIf}
    ; Saves of the library take a lock on this file; it holds nothing.
    Delete "$DataDir\${LIBRARY_FILE}.lock"
    RMDir "$DataDir"
    RMDir "$APPDATA\Lorimette Corvane"

    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "${PRODUCT_KEY}"
    DeleteRegKey /ifempty HKLM "Software\Lorimette Corvane"

    Delete "$INSTDIR\License.txt"
    Delete "$INSTDIR\ThirdPartyNotices.txt"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    RMDir "$PROGRAMFILES\Lorimette Corvane"
SectionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd
