#!/usr/bin/env bash
# Builds a release from a clean clone of the committed tree and leaves in
# build/release/ what a user downloads:
#   zt-Reverb-<version>-Setup.exe   the installer (32-bit and 64-bit plug-in)
#   zt-Reverb-<version>.zip         both DLLs, help, library and the
#                                   registration scripts, for installing by hand
#   License.txt, ThirdPartyNotices.txt
#   SHA256SUMS.txt                  checksums of the files above
# Uncommitted changes are not part of a release.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
release=$top/build/release
clone=$top/build/release-source

[ -z "$(git status --porcelain --untracked-files=no)" ] ||
    echo "release: uncommitted changes are left out; building $(git rev-parse --short HEAD)" >&2
revision=$(git rev-parse HEAD)
bash tools/setup.sh

echo "== clean clone of $revision"
rm -rf "$clone"
git clone --quiet --no-checkout "$top" "$clone"
git -C "$clone" checkout --quiet --detach "$revision"

echo "== builds (warnings are errors)"
(
    export top=$clone ZT_BUILD_DIR=$clone/build ZT_WERROR=ON
    . "$clone/tools/lib/common.sh"
    build_all
)
built=$clone/build

echo "== factory presets rendered through the plug-in"
status=0
"$built/linux/installer/preset_check" "$built/linux/ztReverbVST.so" "$built/linux/ztReverbVST.ini" |
    tail -1 || status=$?
case $status in
0) ;;
77) echo "release: this build's engine passes audio through; the presets were not verified" >&2 ;;
*) echo "release: factory presets fail their check" >&2; exit 1 ;;
esac
version=$(tr -d ' \r\n' <"$clone/installer/VERSION")
name=zt-Reverb-$version

rm -rf "$release"
mkdir -p "$release"

# The notices with the full licence texts of what the binaries contain.
notices=$release/ThirdPartyNotices.txt
{
    cat "$clone/installer/third_party_notices.txt"
    for package in mingw-w64-common gcc-mingw-w64-base nsis fonts-liberation fonts-dejavu-core; do
        printf '\n\n==============================================================================\n'
        printf 'Licence texts as distributed with Debian package %s\n' "$package"
        printf '==============================================================================\n\n'
        cat "/usr/share/doc/$package/copyright"
    done
} | sed 's/\r*$/\r/' >"$notices"
sed 's/\r*$/\r/' "$clone/installer/license.txt" >"$release/License.txt"

help_args=()
if [ -f "$built/win32/CorvaneztReverb.chm" ]; then
    help_args=(-DHELP="$built/win32/CorvaneztReverb.chm")
else
    echo "release: no CorvaneztReverb.chm in the build; the release has no help file" >&2
fi

echo "== installer"
makensis -V2 -WX -DVERSION="$version" -DOUTFILE="$release/$name-Setup.exe" \
    -DDLL32="$built/win32/ztReverbVST.dll" -DDLL64="$built/win64/ztReverbVST.dll" \
    -DLIBRARY="$built/win32/ztReverbVST.ini" \
    -DVST3_32="$built/win32/vst3_plugin/bundle/ztReverb.vst3" \
    -DVST3_64="$built/win64/vst3_plugin/bundle/ztReverb.vst3" \
    -DCLAP32="$built/win32/clap/ztReverb.clap" -DCLAP64="$built/win64/clap/ztReverb.clap" \
    -DLICENSE="$release/License.txt" \
    -DNOTICES="$notices" "${help_args[@]}" "$clone/installer/ztreverb.nsi"

echo "== archive for installing by hand"
stage=$clone/build/zip/$name
rm -rf "$clone/build/zip"
mkdir -p "$stage/VST32" "$stage/VST64" "$stage/CLAP32" "$stage/CLAP64"
cp "$built/win32/ztReverbVST.dll" "$stage/VST32/"
cp "$built/win64/ztReverbVST.dll" "$stage/VST64/"
mkdir -p "$stage/VST3-32" "$stage/VST3-64"
cp -r "$built/win32/vst3_plugin/bundle/ztReverb.vst3" "$stage/VST3-32/"
cp -r "$built/win64/vst3_plugin/bundle/ztReverb.vst3" "$stage/VST3-64/"
cp "$built/win32/clap/ztReverb.clap" "$stage/CLAP32/"
cp "$built/win64/clap/ztReverb.clap" "$stage/CLAP64/"
cp "$built/win32/ztReverbVST.ini" "$stage/"
[ ${#help_args[@]} -eq 0 ] || cp "$built/win32/CorvaneztReverb.chm" "$stage/"
cp "$clone/installer/register.cmd" "$clone/installer/unregister.cmd" "$stage/"
sed 's/\r*$/\r/' "$clone/installer/manual_install.txt" >"$stage/Install by hand.txt"
cp "$release/License.txt" "$notices" "$stage/"
# Fixed times and order, so that the same tree gives the same archive.
find "$stage" -exec touch -d "@$(git -C "$clone" log -1 --format=%ct)" {} +
(cd "$clone/build/zip" && find "$name" -type f | LC_ALL=C sort | zip -q -X -D "$release/$name.zip" -@)

echo "== checksums"
(cd "$release" && sha256sum "$name-Setup.exe" "$name.zip" License.txt ThirdPartyNotices.txt \
    >SHA256SUMS.txt)
ls -l "$release"
