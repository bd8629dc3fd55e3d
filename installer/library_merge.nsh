; Installs the factory preset library without ever overwriting a user's one.
;
; With no library yet, the factory file is copied. Otherwise every factory
; preset that the library lacks (same name and same bank, letters compared
; without regard to case, as the plug-in compares them) is appended as the
; next "Preset<n>" section, so the numbering the plug-in reads stays without
; gaps; the user's presets and their order are left alone. A library that
; belongs to another plug-in is not touched.
;
; Stack in: the library path (top), the factory library path.

!define MERGE_IDENTITY "SOFTWARE\Classes\CLSID\{365AB2C5-FD28-4D7E-938E-E2458050F332}"

; The number of leading "Preset<n>" sections that hold all four keys: the
; presets the plug-in reads (it stops at the first incomplete section).
; $0 library path; result in $2.
Function countLibraryPresets
    StrCpy $2 0
    ${Do}
        IntOp $5 $2 + 1
        ClearErrors
        ReadINIStr $6 $0 "Preset$5" "Version"
        ReadINIStr $6 $0 "Preset$5" "Name"
        ReadINIStr $6 $0 "Preset$5" "Bank"
        ReadINIStr $6 $0 "Preset$5" "Data"
        ${If} ${Errors}
            ${ExitDo}
        ${EndIf}
        StrCpy $2 $5
    ${Loop}
FunctionEnd

; Whether the library's first $2 presets hold one named $6 in bank $7.
; Result in $5: 1 when found, else 0.
Function libraryHasPreset
    StrCpy $9 1
    StrCpy $5 0
    ${DoWhile} $9 <= $2
        ReadINIStr $8 $0 "Preset$9" "Name"
        ${If} $8 == $6
            ReadINIStr $8 $0 "Preset$9" "Bank"
            ${If} $8 == $7
                StrCpy $5 1
                ${ExitDo}
            ${EndIf}
        ${EndIf}
        IntOp $9 $9 + 1
    ${Loop}
FunctionEnd

Function mergeLibrary
    Exch $0 ; the library
    Exch
    Exch $1 ; the factory library
    Push $2
    Push $3
    Push $4
    Push $5
    Push $6
    Push $7
    Push $8
    Push $9

    ${IfNot} ${FileExists} $0
        CopyFiles /SILENT $1 $0
        DetailPrint "Installed the factory preset library."
        Goto done
    ${EndIf}

    ReadINIStr $4 $0 "Plug-in" "CLSID"
    ${If} $4 == ""
        ; Not a library yet (an empty or foreign-format file): make it one,
        ; as the plug-in's own first save would.
        WriteINIStr $0 "Plug-in" "PluginName" "zt:Reverb"
        WriteINIStr $0 "Plug-in" "CLSID" "${MERGE_IDENTITY}"
        WriteINIStr $0 "Plug-in" "DefaultPreset" "1"
    ${ElseIf} $4 != "${MERGE_IDENTITY}"
        DetailPrint "$0 belongs to another plug-in; it was left as it is."
        Goto done
    ${EndIf}

    Call countLibraryPresets
    StrCpy $4 $2 ; presets before the merge
    StrCpy $3 1
    ${Do}
        ClearErrors
        ReadINIStr $6 $1 "Preset$3" "Name"
        ReadINIStr $7 $1 "Preset$3" "Bank"
        ${If} ${Errors}
            ${ExitDo}
        ${EndIf}
        Call libraryHasPreset
        ${If} $5 == 0
            IntOp $2 $2 + 1
            ReadINIStr $8 $1 "Preset$3" "Version"
            WriteINIStr $0 "Preset$2" "Version" $8
            WriteINIStr $0 "Preset$2" "Name" $6
            WriteINIStr $0 "Preset$2" "Bank" $7
            ReadINIStr $8 $1 "Preset$3" "Data"
            WriteINIStr $0 "Preset$2" "Data" $8
        ${EndIf}
        IntOp $3 $3 + 1
    ${Loop}
    FlushINI $0
    IntOp $4 $2 - $4
    DetailPrint "Kept the preset library; added $4 missing factory presets."

done:
    Pop $9
    Pop $8
    Pop $7
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Pop $0
FunctionEnd
