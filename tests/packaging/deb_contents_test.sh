#!/bin/bash
# The package's control fields and files: deb_contents_test.sh DEB_FOLDER.
set -euo pipefail
. "$(dirname "$0")/common.sh"
deb=$(the_deb "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

field() { dpkg-deb --field "$deb" "$1"; }

[ "$(field Package)" = lumeq-live-tv ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = video ] || fail "Section is '$(field Section)'"
[[ "$(field Version)" =~ ^[0-9]+\.[0-9]+ ]] || fail "Version is '$(field Version)'"

# Depends: what the service and Qt start or load at run time and the libmpv the player opens,
# named by hand, and the libraries that dpkg-shlibdeps found in both programs (it writes their
# lowest versions).
depends=$(field Depends)
echo "Depends: $depends"
for wanted in ffmpeg fonts-dejavu-core qt6-qpa-plugins \
              'libc6 (>= ' 'libmpv2 (>= ' 'libqt6webenginewidgets6 (>= ' 'libqt6network6 (>= '; do
  [[ ", $depends" == *", $wanted"* ]] || fail "Depends lacks '$wanted'"
done

# Exactly these files, nothing the build installs by mistake (test programs, libraries).
# The web panes module is the one library: private to the player, in the architecture's library folder.
web_panes=$(cd "$root" && find usr/lib -name lumeq-web-panes.so -printf '%P\n' | sed 's|^|usr/lib/|' || true)
[[ "$web_panes" =~ ^usr/lib/[a-z0-9_]+-[a-z0-9_-]+/lumeq-live-tv/lumeq-web-panes\.so$ ]] || fail "the web panes module is at '$web_panes'"
expected=(
  usr/bin/lumeq-live-tv
  usr/bin/lumeq-channel-service
  usr/libexec/lumeq-live-tv/lumeq-live-tv
  "$web_panes"
  usr/share/applications/tv.lumeq.livetv.desktop
  usr/share/metainfo/tv.lumeq.livetv.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/tv.lumeq.livetv.svg
  usr/share/doc/lumeq-live-tv/copyright
  usr/share/doc/lumeq-live-tv/changelog.gz
  usr/share/man/man1/lumeq-live-tv.1.gz
  usr/share/man/man1/lumeq-channel-service.1.gz
)
for size in 16 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/tv.lumeq.livetv.png")
done
actual=$(cd "$root" && find . -type f -printf '%P\n' | sort)
[ "$actual" = "$(printf '%s\n' "${expected[@]}" | sort)" ] \
  || fail "files differ from the expected ones:"$'\n'"$(diff <(printf '%s\n' "${expected[@]}" | sort) <(echo "$actual"))"

# Programs: executable by all, the compiled ones stripped of their debugging sections.
for program in usr/bin/lumeq-live-tv usr/bin/lumeq-channel-service usr/libexec/lumeq-live-tv/lumeq-live-tv; do
  [ "$(stat -c %a "$root/$program")" = 755 ] || fail "$program has mode $(stat -c %a "$root/$program")"
done
[ "$(stat -c %a "$root/$web_panes")" = 644 ] || fail "$web_panes has mode $(stat -c %a "$root/$web_panes")"
for elf in usr/bin/lumeq-channel-service usr/libexec/lumeq-live-tv/lumeq-live-tv "$web_panes"; do
  sections=$(readelf -S "$root/$elf")
  [[ "$sections" != *.debug_info* ]] || fail "$elf carries debugging sections"
done
head -n 1 "$root/usr/bin/lumeq-live-tv" | grep -qx '#!/bin/bash' || fail "the launcher is not a bash script"
# The player opens libmpv when it makes its engine, after its first paint: it must not link it.
! readelf -d "$root/usr/libexec/lumeq-live-tv/lumeq-live-tv" | grep -q 'NEEDED.*libmpv' || fail "the player links libmpv"

# Nothing left unconfigured.
for configured in "$root"/usr/bin/lumeq-live-tv "$root"/usr/share/metainfo/*.xml \
                  "$root"/usr/share/doc/lumeq-live-tv/changelog.gz "$root"/usr/share/man/man1/*.gz; do
  ! zcat -f "$configured" | grep -n '@[A-Z_]*@' || fail "${configured#"$root"/} has an unreplaced placeholder"
done
changelog=$(zcat "$root/usr/share/doc/lumeq-live-tv/changelog.gz")
[[ "$changelog" == "lumeq-live-tv ($(field Version)) "* ]] || fail "the changelog's first entry is not version $(field Version)"

# Each icon picture has the size of the folder it is in.
for size in 16 32 48 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/tv.lumeq.livetv.png"
  [ "$(identify -format '%m %wx%h' "$png")" = "PNG ${size}x${size}" ] \
    || fail "icon of ${size}x${size} is $(identify -format '%m %wx%h' "$png")"
done
grep -q '<svg ' "$root/usr/share/icons/hicolor/scalable/apps/tv.lumeq.livetv.svg" || fail "the scalable icon is no SVG"

# The menu entry starts the launcher and shows the installed icon; the metainfo names the entry.
desktop="$root/usr/share/applications/tv.lumeq.livetv.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$root/usr/bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not a program of the package"
grep -qx 'Icon=tv.lumeq.livetv' "$desktop" || fail "the menu entry's icon is not the installed one"
metainfo="$root/usr/share/metainfo/tv.lumeq.livetv.metainfo.xml"
grep -q '<id>tv.lumeq.livetv</id>' "$metainfo" || fail "the metainfo's id does not match its file name"
grep -q '<launchable type="desktop-id">tv.lumeq.livetv.desktop</launchable>' "$metainfo" \
  || fail "the metainfo does not launch the installed menu entry"
grep -Eq '<image>https?://[^<]+\.png</image>' "$metainfo" || fail "the metainfo has no screenshot address"
echo "contents ok"
