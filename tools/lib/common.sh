# Shared by run.sh and the scripts it starts: the three builds and a private
# Wine environment (virtual display, prefix and server) for Windows programs.

: "${top:=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
build_root=${ZT_BUILD_DIR:-$top/build}
jobs=${ZT_JOBS:-$(nproc)}

# Configures (once) and builds one of the three builds: win32, win64, linux;
# linux-asan, the native build with AddressSanitizer and
# UndefinedBehaviorSanitizer, whose first finding ends the test; or
# linux-tsan, the native build with ThreadSanitizer.
build_one() {
    local name=$1 dir=$build_root/$1 options=()
    case "$name" in
    win32) options=(-DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-i686.cmake") ;;
    win64) options=(-DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-x86_64.cmake") ;;
    linux-asan)
        local sanitize="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all"
        options=("-DCMAKE_C_FLAGS=$sanitize -fno-omit-frame-pointer -g"
                 "-DCMAKE_CXX_FLAGS=$sanitize -fno-omit-frame-pointer -g"
                 "-DCMAKE_EXE_LINKER_FLAGS=$sanitize" "-DCMAKE_SHARED_LINKER_FLAGS=$sanitize")
        ;;
    linux-tsan)
        local thread="-fsanitize=thread"
        options=("-DCMAKE_C_FLAGS=$thread -g" "-DCMAKE_CXX_FLAGS=$thread -g"
                 "-DCMAKE_EXE_LINKER_FLAGS=$thread" "-DCMAKE_SHARED_LINKER_FLAGS=$thread")
        ;;
    esac
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DZT_WERROR="${ZT_WERROR:-OFF}" "${options[@]}" >/dev/null
    # Through the environment, so that the test tools' own builds inside this
    # one (tests/third_party) keep to the same number of jobs.
    CMAKE_BUILD_PARALLEL_LEVEL=$jobs cmake --build "$dir"
}

build_all() {
    local name
    for name in linux win32 win64; do
        echo "== build $name"
        build_one "$name"
    done
}

# Runs a command with DISPLAY, WINEPREFIX and a running wineserver of our own,
# and ends what it started afterwards.
with_wine() {
    export WINEPREFIX=${ZT_WINEPREFIX:-$build_root/wineprefix}
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
    # Xvfb picks a free display itself and tells its number, so that runs
    # side by side never share a display.
    local display_file xvfb_pid display=""
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    local tries=0
    until [ -n "$display" ] && DISPLAY=":$display" xdpyinfo >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ "$tries" -ge 100 ]; then
            echo "Xvfb did not start" >&2
            kill "$xvfb_pid" 2>/dev/null
            rm -f "$display_file"
            return 1
        fi
        sleep 0.1
        display=$(tr -dc '0-9' <"$display_file")
    done
    rm -f "$display_file"
    export DISPLAY=":$display"
    prepare_prefix
    wineserver -p
    wine wineboot </dev/null >/dev/null 2>&1 || true
    local status=0
    "$@" || status=$?
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    kill "$xvfb_pid" >/dev/null 2>&1 || true
    wait "$xvfb_pid" 2>/dev/null || true
    return "$status"
}

# A prefix with no pop-ups: no crash dialog (a crashing test exits at once),
# unmanaged windows (no 2-second wait when a window closes without a window
# manager), Windows font names mapped to Liberation fonts.
prepare_prefix() {
    local stamp=$WINEPREFIX/.zt-prepared
    [ -f "$stamp" ] && return 0
    mkdir -p "$WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1 || true
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Courier New' /d 'Liberation Mono' /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /d 'Liberation Serif' /f >/dev/null 2>&1
    cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    wineserver -w
    touch "$stamp"
}
