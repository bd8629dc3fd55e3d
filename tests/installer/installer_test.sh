#!/usr/bin/env bash
# The setup program as a user meets it, under Wine: a silent install, the
# files and both registry views, the installed 32-bit and 64-bit plug-ins
# (VST 2 and CLAP) loaded by a host from where they were installed, a user preset surviving a
# reinstall into other folders (and a deleted factory preset coming back),
# and a silent uninstall.
#
# It runs in a Wine prefix and wineserver of its own, so that the values it
# writes under HKLM (which the plug-in reads to find its library and help)
# never reach the prefix the other tests share.
#
# usage: installer_test.sh SOURCE_DIR WORK_DIR DLL32 HOST32 PROBE32|none WIN64_BUILD LIBRARY MAKENSIS
#                          VST3_BUNDLE32 VALIDATOR32
# PROBE32 (and its 64-bit twin in WIN64_BUILD) runs the plug-in's own preset
# code; without it (no preset code yet) the library is changed by a script.
# The VST 3 bundles and validators are the win32 build's and, in WIN64_BUILD,
# the win64 build's.
set -uo pipefail
source_dir=$1 work=$2 dll32=$3 host32=$4 probe32=$5 win64_build=$6 library=$7 makensis=$8
vst3_32=$9 validator32=${10}
vst3_64=$win64_build/vst3_plugin/bundle/ztReverb.vst3
validator64=$win64_build/tests/third_party/zt_vst3_tools/bin/validator.exe
dll64=$win64_build/ztReverbVST.dll
clap32=$(dirname "$dll32")/clap/ztReverb.clap
clap64=$win64_build/clap/ztReverb.clap
clap_info32=$(dirname "$dll32")/tests/third_party/zt_clap_info/bin/clap-info.exe
clap_info64=$win64_build/tests/third_party/zt_clap_info/bin/clap-info.exe
host64=$win64_build/tools/plugin_info.exe
probe64=$win64_build/tests/installer/library_probe.exe
standalone32=$(dirname "$host32")/standalone/ztReverbStandalone.exe
standalone64=$win64_build/tools/standalone/ztReverbStandalone.exe
[ "$probe32" != none ] && [ -f "$probe64" ] || probe32=none

if [ ! -x "$makensis" ] || [ ! -f "$dll64" ] || [ ! -f "$host64" ] || [ ! -d "$vst3_64" ] ||
    [ ! -f "$clap64" ]; then
    echo "skipped: needs makensis and the win64 build ($dll64, $host64, $vst3_64, $clap64)"
    exit 77
fi

clsid='{365AB2C5-FD28-4D7E-938E-E2458050F332}'
identity="HKLM\\SOFTWARE\\Classes\\CLSID\\$clsid"
failures=0
check() { # description, command...
    local what=$1
    shift
    if "$@"; then
        echo "ok - $what"
    else
        echo "not ok - $what"
        failures=$((failures + 1))
    fi
}

rm -rf "$work"
mkdir -p "$work"
setup=$work/zt-Reverb-Setup.exe
help_args=()
[ -f "$(dirname "$dll32")/CorvaneztReverb.chm" ] && help_args=(-DHELP="$(dirname "$dll32")/CorvaneztReverb.chm")
"$makensis" -V2 -WX -DVERSION=1.0.0 -DOUTFILE="$setup" -DDLL32="$dll32" -DDLL64="$dll64" \
    -DLIBRARY="$library" -DVST3_32="$vst3_32" -DVST3_64="$vst3_64" \
    -DCLAP32="$clap32" -DCLAP64="$clap64" \
    -DLICENSE="$source_dir/installer/license.txt" \
    -DNOTICES="$source_dir/installer/third_party_notices.txt" "${help_args[@]}" \
    "$source_dir/installer/ztreverb.nsi" || exit 1

export WINEPREFIX=$work/prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
top=$source_dir
. "$source_dir/tools/lib/common.sh"
prepare_prefix
# Kept alive between the steps, and gone half a minute after the last one
# even if this script is killed before its clean-up.
wineserver -p30
trap 'wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1' EXIT
wine wineboot </dev/null >/dev/null 2>&1

c=$WINEPREFIX/drive_c
data_dir="$c/ProgramData/Lorimette Corvane/zt-Reverb"
lib="$data_dir/ztReverbVST.ini"
uninstaller_dir='C:\Program Files (x86)\Lorimette Corvane\zt-Reverb'

# The value of one registry entry in one view, as a 32-bit or 64-bit
# program reads it ("" when absent).
reg_value() { # view key value-name ("" for the default value)
    local args=(/v "$3")
    [ -z "$3" ] && args=(/ve)
    wine reg query "$2" "${args[@]}" "/reg:$1" 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *[^ ].*REG_SZ *//p'
}
# Runs a Windows command line exactly as written, through a batch file: wine
# would quote arguments with blanks (NSIS wants "_?=" unquoted) and escape
# the quotes inside them.
run_command_line() {
    printf '%s\r\n' "$1" >"$work/command.bat"
    wine cmd /c "$(winepath -w "$work/command.bat")"
}
# Waits (bounded) until n visible windows have a title matching the pattern;
# prints the last.
window_with_title() { # title count
    local ids tries=0
    while [ "$tries" -lt 300 ]; do
        ids=$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)
        if [ "$(grep -c . <<<"$ids")" -ge "$2" ]; then
            tail -1 <<<"$ids"
            return 0
        fi
        tries=$((tries + 1))
        sleep 0.1
    done
    echo "    no window \"$1\"" >&2
    return 1
}
press() { timeout 10 xdotool windowfocus --sync "$1" key "$2"; }
# Ends an uninstaller left waiting for input, with every process of the
# prefix.
end_uninstaller() { # pid of its command line
    wineserver -k >/dev/null 2>&1
    wait "$1"
}
uninstall_answering_yes() {
    run_command_line "\"$uninstaller_dir\\Uninstall zt-Reverb.exe\" _?=$uninstaller_dir" &
    local pid=$! page box
    page=$(window_with_title "zt:Reverb .* Uninstall" 1) || { end_uninstaller "$pid"; return 1; }
    press "$page" Return                     # the confirmation page: Uninstall
    box=$(window_with_title "zt:Reverb .* Uninstall" 2) || { end_uninstaller "$pid"; return 1; }
    press "$box" y                           # the question: Yes
    local tries=0
    while [ -e "$lib" ] && [ "$tries" -lt 300 ]; do
        tries=$((tries + 1))
        sleep 0.1
    done
    # Close, once the page has finished (until then the button is disabled).
    tries=0
    while kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 300 ]; do
        press "$page" Return 2>/dev/null || true
        tries=$((tries + 1))
        sleep 0.1
    done
    # An uninstaller that never finished is a failure, not a hang.
    if kill -0 "$pid" 2>/dev/null; then
        echo "    the uninstaller did not finish" >&2
        end_uninstaller "$pid"
        return 1
    fi
    wait "$pid"
    [ ! -e "$lib" ]
}
same() { [ "$1" = "$2" ] || { echo "    got \"$1\", expected \"$2\""; return 1; }; }
loads() { # host, plug-in path as Windows sees it
    local out
    out=$(wine "$1" "$2" 2>&1)
    grep -q "unique id  'LRv3'" <<<"$out" || { echo "$out" | head -5; return 1; }
}
# Sections and their keys of the library, one line each: "n|Name|Bank|Data".
presets() {
    python3 - "$1" <<'PY'
import sys
sections, current = {}, None
for line in open(sys.argv[1], encoding="cp1252", newline="").read().split("\r\n"):
    if line.startswith("["):
        current = line.strip("[]").lower(); sections[current] = {}
    elif "=" in line and current:
        k, v = line.split("=", 1); sections[current][k.lower()] = v
n = 1
while "preset%d" % n in sections:
    s = sections["preset%d" % n]
    print("%d|%s|%s|%s" % (n, s.get("name"), s.get("bank"), s.get("data")))
    n += 1
PY
}

echo "# silent install with the default folders"
check "setup /S exits 0" wine "$setup" /S
check "32-bit plug-in in Program Files (x86)\\Steinberg\\VstPlugins" \
    cmp -s "$dll32" "$c/Program Files (x86)/Steinberg/VstPlugins/ztReverbVST.dll"
check "64-bit plug-in in Program Files\\Steinberg\\VstPlugins" \
    cmp -s "$dll64" "$c/Program Files/Steinberg/VstPlugins/ztReverbVST.dll"
clap_dir32="$c/Program Files (x86)/Common Files/CLAP"
clap_dir64="$c/Program Files/Common Files/CLAP"
check "32-bit CLAP plug-in in Program Files (x86)\\Common Files\\CLAP" \
    cmp -s "$clap32" "$clap_dir32/ztReverb.clap"
check "64-bit CLAP plug-in in Program Files\\Common Files\\CLAP" \
    cmp -s "$clap64" "$clap_dir64/ztReverb.clap"
check "the factory library in ProgramData" cmp -s "$library" "$lib"
if [ ${#help_args[@]} -gt 0 ]; then
    check "the help beside the library" test -f "$data_dir/CorvaneztReverb.chm"
fi
check "an uninstaller" test -f "$c/Program Files (x86)/Lorimette Corvane/zt-Reverb/Uninstall zt-Reverb.exe"
for view in 32 64; do
    check "PluginPath in the $view-bit view" \
        same "$(reg_value $view "$identity" PluginPath)" 'C:\ProgramData\Lorimette Corvane\zt-Reverb'
done
check "InProcServer32 of the 32-bit view is the 32-bit plug-in" \
    same "$(reg_value 32 "$identity\\InProcServer32" "")" \
    'C:\Program Files (x86)\Steinberg\VstPlugins\ztReverbVST.dll'
check "InProcServer32 of the 64-bit view is the 64-bit plug-in" \
    same "$(reg_value 64 "$identity\\InProcServer32" "")" \
    'C:\Program Files\Steinberg\VstPlugins\ztReverbVST.dll'
vst3_dir32="$c/Program Files (x86)/Common Files/VST3/ztReverb.vst3"
vst3_dir64="$c/Program Files/Common Files/VST3/ztReverb.vst3"
check "the 32-bit VST 3 bundle in Program Files (x86)\\Common Files\\VST3" \
    cmp -s "$vst3_32/Contents/x86-win/ztReverb.vst3" "$vst3_dir32/Contents/x86-win/ztReverb.vst3"
check "the 64-bit VST 3 bundle in Program Files\\Common Files\\VST3" \
    cmp -s "$vst3_64/Contents/x86_64-win/ztReverb.vst3" "$vst3_dir64/Contents/x86_64-win/ztReverb.vst3"
for bits in 32 64; do
    dir=$vst3_dir32 built=$vst3_32
    [ $bits = 64 ] && dir=$vst3_dir64 built=$vst3_64
    check "the $bits-bit bundle's moduleinfo.json" \
        cmp -s "$built/Contents/Resources/moduleinfo.json" "$dir/Contents/Resources/moduleinfo.json"
done
# Steinberg's validator of each bitness over the installed bundle.
validates() { # validator, bundle as Windows sees it
    local out
    out=$(wine "$1" "$2" 2>&1 | tr -d '\r')
    grep -q "tests passed, 0 tests failed" <<<"$out" || { echo "$out" | tail -5; return 1; }
}
if [ -f "$validator32" ] && [ -f "$validator64" ]; then
    check "the 32-bit validator passes the installed 32-bit bundle" \
        validates "$validator32" 'C:\Program Files (x86)\Common Files\VST3\ztReverb.vst3'
    check "the 64-bit validator passes the installed 64-bit bundle" \
        validates "$validator64" 'C:\Program Files\Common Files\VST3\ztReverb.vst3'
fi
check "an Apps entry" same "$(reg_value 32 \
    'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\zt-Reverb' DisplayName)" \
    'zt:Reverb 1.0.0'
check "a 32-bit host loads the installed 32-bit plug-in" \
    loads "$host32" 'C:\Program Files (x86)\Steinberg\VstPlugins\ztReverbVST.dll'
check "a 64-bit host loads the installed 64-bit plug-in" \
    loads "$host64" 'C:\Program Files\Steinberg\VstPlugins\ztReverbVST.dll'
# clap-info, a CLAP host, reads each installed CLAP plug-in's descriptor.
clap_loads() { # clap-info, plug-in path as Windows sees it
    local out
    out=$(wine "$1" "$2" 2>&1)
    grep -Eq '"id" *: *"com.lorimettecorvane.ztreverb"' <<<"$out" || { echo "$out" | head -5; return 1; }
}
if [ -f "$clap_info32" ] && [ -f "$clap_info64" ]; then
    check "a 32-bit CLAP host loads the installed 32-bit CLAP plug-in" \
        clap_loads "$clap_info32" 'C:\Program Files (x86)\Common Files\CLAP\ztReverb.clap'
    check "a 64-bit CLAP host loads the installed 64-bit CLAP plug-in" \
        clap_loads "$clap_info64" 'C:\Program Files\Common Files\CLAP\ztReverb.clap'
fi
# The editor of each installed plug-in, opened by a host for a second.
opens_editor() { # standalone host, plug-in path as Windows sees it
    local out
    out=$(wine "$1" "$2" --seconds 1 --silent 2>&1 | tr -d '\r')
    grep -qx 'editor rectangle: 428x453' <<<"$out" || { echo "$out" | head -5; return 1; }
}
if [ -f "$standalone32" ] && [ -f "$standalone64" ]; then
    check "a 32-bit host opens the installed 32-bit plug-in's editor" \
        opens_editor "$standalone32" 'C:\Program Files (x86)\Steinberg\VstPlugins\ztReverbVST.dll'
    check "a 64-bit host opens the installed 64-bit plug-in's editor" \
        opens_editor "$standalone64" 'C:\Program Files\Steinberg\VstPlugins\ztReverbVST.dll'
fi
factory_count=$(presets "$lib" | wc -l)
if [ "$probe32" != none ]; then
    for bits in 32 64; do
        probe=$probe32
        [ $bits = 64 ] && probe=$probe64
        found=$(wine "$probe" | tr -d '\r')
        check "the $bits-bit preset code finds the library" grep -qxF \
            'library C:\ProgramData\Lorimette Corvane\zt-Reverb\ztReverbVST.ini' <<<"$found"
        check "and loads its $factory_count factory presets" grep -qx "presets $factory_count" <<<"$found"
        if [ ${#help_args[@]} -gt 0 ]; then
            check "and finds the help" grep -qxF \
                'help C:\ProgramData\Lorimette Corvane\zt-Reverb\CorvaneztReverb.chm' <<<"$found"
        fi
    done
fi

echo "# the user changes the library: a preset of their own, an edited factory"
echo "# preset, and a deleted one (saved whole, as the plug-in saves it)"
if [ "$probe32" != none ]; then
    check "the 32-bit preset code saves the changed library" wine "$probe32" --save
else
    python3 - "$lib" <<'PY'
import sys
path = sys.argv[1]
text = open(path, encoding="cp1252", newline="").read()
head, *sections = text.split("\r\n[Preset")
presets = [s.split("\r\n", 1)[1] for s in sections]
presets = [p for p in presets if "Name=Dark Hall\r\n" not in p]
presets = [p.replace("Data=0,40,140,25,90,", "Data=-20,40,140,25,90,")
           if "Name=Concert Hall\r\n" in p else p for p in presets]
presets.append("Version=3\r\nName=My Vocal\r\nBank=User\r\n"
               "Data=0,19,221,40,50,80,10,500,18,80,0,-60,-60,100,0,0,0,0\r\n")
out = head + "".join("\r\n[Preset%d]\r\n%s" % (n, p.rstrip("\r\n"))
                     for n, p in enumerate(presets, 1)) + "\r\n"
open(path, "w", encoding="cp1252", newline="").write(out)
PY
fi
check "the library now holds the user's preset" grep -q 'Name=My Vocal' "$lib"

echo "# reinstall into other folders (one with a blank in its name)"
check "setup /S /VST32 /VST64 exits 0" \
    run_command_line "\"$(winepath -w "$setup")\" /S /VST32=C:\\Plugins32 /VST64=\"C:\\VST 64\""
after=$(presets "$lib")
check "the user's preset is still there" grep -q '|My Vocal|User|0,19,221,40,50,' <<<"$after"
check "the edited factory preset keeps the user's values" \
    grep -q '|Concert Hall|Halls|-20,40,140,' <<<"$after"
check "the deleted factory preset is back, at the end" \
    grep -q "^$((factory_count + 1))|Dark Hall|Halls|" <<<"$after"
check "no preset twice, numbering without gaps" \
    same "$(wc -l <<<"$after")|$(cut -d'|' -f2,3 <<<"$after" | sort -uf | wc -l)" \
    "$((factory_count + 1))|$((factory_count + 1))"
check "the 32-bit plug-in moved to the chosen folder" \
    test -f "$c/Plugins32/ztReverbVST.dll" -a ! -e "$c/Program Files (x86)/Steinberg/VstPlugins/ztReverbVST.dll"
check "the 64-bit plug-in moved to the chosen folder" \
    test -f "$c/VST 64/ztReverbVST.dll" -a ! -e "$c/Program Files/Steinberg/VstPlugins/ztReverbVST.dll"
check "the 32-bit view names the moved plug-in" \
    same "$(reg_value 32 "$identity\\InProcServer32" "")" 'C:\Plugins32\ztReverbVST.dll'
check "the 64-bit view names the moved plug-in" \
    same "$(reg_value 64 "$identity\\InProcServer32" "")" 'C:\VST 64\ztReverbVST.dll'
check "a 64-bit host loads the moved 64-bit plug-in" loads "$host64" 'C:\VST 64\ztReverbVST.dll'
if [ "$probe32" != none ]; then
    check "the 64-bit preset code loads the merged library" \
        grep -qx "presets $((factory_count + 1))" <<<"$(wine "$probe64" | tr -d '\r')"
fi

echo "# silent uninstall (run in place, so that it is finished when it returns)"
check "uninstall /S exits 0" \
    run_command_line "\"$uninstaller_dir\\Uninstall zt-Reverb.exe\" /S _?=$uninstaller_dir"
check "both plug-ins are gone" test ! -e "$c/Plugins32/ztReverbVST.dll" -a ! -e "$c/VST 64/ztReverbVST.dll"
check "both VST 3 bundles are gone" test ! -e "$vst3_dir32" -a ! -e "$vst3_dir64"
check "the VST3 folders themselves stay" test -d "$c/Program Files/Common Files/VST3"
check "both CLAP plug-ins are gone, with their emptied folders" \
    test ! -e "$clap_dir32" -a ! -e "$clap_dir64"
check "the help is gone" test ! -e "$data_dir/CorvaneztReverb.chm"
check "the library with the user's presets is kept" grep -q 'Name=My Vocal' "$lib"
for view in 32 64; do
    check "no registration left in the $view-bit view" \
        bash -c "! wine reg query '$identity' /reg:$view >/dev/null 2>&1"
done
check "no Apps entry left" bash -c "! wine reg query \
    'HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\zt-Reverb' >/dev/null 2>&1"
echo "# a library of another plug-in is left alone; a file that is no library yet becomes one"
printf '[Plug-in]\r\nCLSID=SOFTWARE\\Classes\\CLSID\\{00000000-1111-2222-3333-444444444444}\r\n' >"$lib"
printf '[Preset1]\r\nVersion=3\r\nName=Theirs\r\nBank=\r\nData=1,2,3\r\n' >>"$lib"
cp "$lib" "$work/foreign.ini"
check "setup /S over a foreign library exits 0" wine "$setup" /S
check "the other plug-in's library is unchanged" cmp -s "$work/foreign.ini" "$lib"
: >"$lib"
check "setup /S over an empty file exits 0" wine "$setup" /S
check "the empty file now holds the factory presets" same "$(presets "$lib" | wc -l)" "$factory_count"
check "and names this plug-in" grep -q 'CLSID=SOFTWARE\\Classes\\CLSID\\{365AB2C5-FD28-4D7E-938E-E2458050F332}' "$lib"

echo "# interactive uninstall, answering Yes to removing the library"
check "the uninstaller asks and removes the library when told" uninstall_answering_yes
check "the library folder is gone" test ! -e "$data_dir"

echo "# installing by hand: the registration scripts of the zip"
mkdir -p "$c/Manual Install/zt-Reverb"
cp "$source_dir/installer/register.cmd" "$source_dir/installer/unregister.cmd" "$c/Manual Install/zt-Reverb/"
check "register.cmd exits 0" wine cmd /c 'C:\Manual Install\zt-Reverb\register.cmd'
for view in 32 64; do
    check "register.cmd wrote PluginPath in the $view-bit view" \
        same "$(reg_value $view "$identity" PluginPath)" 'C:\Manual Install\zt-Reverb'
done
check "unregister.cmd exits 0" wine cmd /c 'C:\Manual Install\zt-Reverb\unregister.cmd'
for view in 32 64; do
    check "unregister.cmd removed the $view-bit registration" \
        bash -c "! wine reg query '$identity' /reg:$view >/dev/null 2>&1"
done

echo "# left behind: $(cd "$c" && find ProgramData/Lorimette* 'Program Files (x86)/Lorimette Corvane' -type f 2>/dev/null | tr '\n' ' ')"

if [ "$failures" -eq 0 ]; then
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    rm -rf "$WINEPREFIX"
    echo "all installer checks passed"
fi
exit $((failures > 0))
