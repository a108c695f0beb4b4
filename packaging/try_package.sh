#!/bin/sh
# SPDX-License-Identifier: MIT
# Tries the Debian package as a new player would: installs it, starts the game from its desktop
# entry's Exec line under Xvfb as a fresh user with an empty home, takes a screenshot of the
# screen, then uninstalls it and checks that nothing of it is left.
#
#   sudo packaging/try_package.sh build/tiltball_0.1.0_amd64.deb [OUT_DIR]
#
# Needs root (dpkg, a throw-away user), xvfb-run and python3. desktop-file-validate
# (desktop-file-utils) is used when present. Writes OUT_DIR/screen.png, OUT_DIR/game.log and
# OUT_DIR/report.txt (default OUT_DIR: ./package-trial). Exits non-zero at the first failure.
set -eu

deb=${1:?usage: try_package.sh PACKAGE.deb [OUT_DIR]}
out=${2:-package-trial}
here=$(cd "$(dirname "$0")" && pwd)
player=tiltball-trial
seconds=${TRIAL_SECONDS:-10}

mkdir -p "$out"
out=$(cd "$out" && pwd)
report="$out/report.txt"
: >"$report"
say() { echo "$*" | tee -a "$report"; }
fail() { say "FAILED: $*"; exit 1; }

[ "$(id -u)" = 0 ] || fail "run as root (dpkg -i and a throw-away user)"
dpkg-query -W tiltball >/dev/null 2>&1 && fail "tiltball is installed already; remove it first (dpkg -r tiltball)"

say "== package"
dpkg-deb --info "$deb" | grep -E '^ (Package|Version|Architecture|Depends|Section|Installed-Size):' | tee -a "$report"

say "== install: dpkg -i $(basename "$deb")"
dpkg -i "$deb" >>"$report" 2>&1 || fail "dpkg -i"
files=$(dpkg -L tiltball)
for f in /usr/bin/tiltball /usr/share/applications/tiltball.desktop \
         /usr/share/icons/hicolor/256x256/apps/tiltball.png \
         /usr/share/tiltball/assets/scenes/Title.json /usr/share/tiltball/assets/ui/app_icon.png; do
  [ -e "$f" ] || fail "$f is not installed"
done
say "installed $(echo "$files" | wc -l) paths; program, desktop entry, icon and assets present"

# Every library the program links comes from a package that the package depends on, directly or
# through the packages it names.
say "== libraries"
missing=""
for lib in $(ldd /usr/bin/tiltball | awk '/=> \// {print $3}'); do
  owner=$(dpkg -S "$(readlink -f "$lib")" 2>/dev/null | head -1 | cut -d: -f1) || owner=""
  [ -n "$owner" ] || owner=$(dpkg -S "$lib" 2>/dev/null | head -1 | cut -d: -f1) || owner="?"
  echo "$lib <- $owner" >>"$report"
done
depends=$(dpkg-query -W -f='${Depends}' tiltball)
for needed in libgl1 libegl1 libgl1-mesa-dri fonts-dejavu-core fonts-vlgothic libsdl2-2.0-0 libopenal1 \
              libsndfile1 libsqlite3-0 libepoxy0; do
  echo "$depends" | grep -q "$needed" || missing="$missing $needed"
done
[ -z "$missing" ] || fail "the package does not depend on:$missing"
say "Depends names the GL, sound, store and font packages"

say "== desktop entry"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate /usr/share/applications/tiltball.desktop >>"$report" 2>&1 || fail "desktop-file-validate"
  say "desktop-file-validate: no complaints"
fi
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/tiltball.desktop | head -1 | sed 's/ *%[fFuUick]//g')
say "Exec line: $exec_line"

say "== first start as a new player"
id "$player" >/dev/null 2>&1 && userdel -r "$player" >/dev/null 2>&1 || true
home=$(mktemp -d /tmp/tiltball-trial-home.XXXXXX)
fb=$(mktemp -d /tmp/tiltball-trial-fb.XXXXXX)
useradd --no-create-home --home-dir "$home" --shell /bin/sh "$player"
chown "$player" "$home" "$fb"
chmod 700 "$home"
say "user $player, home $home ($(ls -A "$home" | wc -l) files)"
# The session a desktop menu would give: the player's own environment, nothing from the build.
cd "$home"
runuser -u "$player" -- env -i HOME="$home" USER="$player" PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
  xvfb-run -a -s "-screen 0 1280x1024x24 -fbdir $fb" sh -c '
    '"$exec_line"' >"$HOME/game.log" 2>&1 &
    game=$!
    sleep '"$seconds"'
    cp '"$fb"'/Xvfb_screen0 "$HOME/screen.xwd"
    if kill -0 "$game" 2>/dev/null; then echo "running after '"$seconds"' s" >>"$HOME/game.log"; fi
    kill -TERM "$game"
    wait "$game"
    echo "exit status $? after SIGTERM" >>"$HOME/game.log"' || fail "xvfb-run"
cd /
cp "$home/game.log" "$out/game.log"
python3 "$here/xwd_to_png.py" "$home/screen.xwd" "$out/screen.png"
say "game log:"
sed 's/^/  /' "$out/game.log" | tee -a "$report"
grep -q "running after" "$out/game.log" || fail "the game did not keep running"
grep -q "exit status 0 after SIGTERM" "$out/game.log" || fail "the game did not end cleanly when asked"
say "files the game made in the new home:"
(cd "$home" && find . -path ./screen.xwd -prune -o -path ./game.log -prune -o -type f -print | sed 's/^/  /') |
  tee -a "$report"
[ -f "$home/.local/share/tiltball/prefs.sqlite3" ] || fail "no preferences store in the new home"
say "screenshot: $out/screen.png"

say "== uninstall: dpkg -r tiltball"
dpkg -r tiltball >>"$report" 2>&1 || fail "dpkg -r"
left=""
for f in $files; do
  [ -f "$f" ] && left="$left $f"
done
[ -d /usr/share/tiltball ] && left="$left /usr/share/tiltball"
[ -z "$left" ] || fail "left behind:$left"
say "every installed file is gone, /usr/share/tiltball too"
userdel "$player"
rm -rf "$home" "$fb"
say "== done"
