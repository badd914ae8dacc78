#!/usr/bin/env bash
# Installs the kit into a temporary prefix and uses it from there only:
# checks the desktop files, then plays the demo, binds it, runs bound games
# to their end, and makes a sprite sheet, each through the links in bin/.
# Usage: install_test.sh BUILD_DIR PROGRAM...
set -euo pipefail
build=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }

# --- What the install put where --------------------------------------------
for program in "$@"; do
    [ -L "$prefix/bin/$program" ] || fail "bin/$program is not a link"
    [ "$(readlink -f "$prefix/bin/$program")" = "$(readlink -f "$prefix/lib/kobri/$program")" ] ||
        fail "bin/$program does not lead to lib/kobri/$program"
    [ -x "$prefix/lib/kobri/$program" ] || fail "lib/kobri/$program is not a program"
    [ -s "$prefix/share/man/man1/$program.1.gz" ] || fail "no manual page for $program"
done
cmp -s "$prefix/lib/kobri/KOBRI" "$prefix/lib/kobri/KOBRI.lib" ||
    fail "lib/kobri/KOBRI.lib is not the installed player"

desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate"; }
# --- The licence ----------------------------------------------------------------
# The copyright file is machine-readable and puts the kit's own files under
# MIT with the text of the kit's LICENSE; it names the licences of the fonts
# and the SoundFont the player uses; AppStream names the same licence.
copyright=$prefix/share/doc/kobri/copyright
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
own=$(awk '/^Files: \*$/ { files = 1 } files && /^(Copyright|License):/ { print } files && /^$/ { exit }' "$copyright")
[ "$own" = "$(printf 'Copyright: 2026 The KOBRI authors\nLicense: MIT')" ] ||
    fail "the copyright file does not put the kit's own files under MIT: $own"
for licence in MIT IPA-1 GPL-2; do
    grep -qx "License: $licence" "$copyright" || fail "the copyright file has no paragraph for $licence"
done
# The MIT paragraph, unindented, is what LICENSE says after its title and
# copyright line.
mit=$(awk 'p && /^$/ { exit } p { sub(/^ /, ""); if ($0 == ".") $0 = ""; print } /^License: MIT$/ && text++ { p = 1 }' \
    "$copyright")
licence_file=$(dirname "$0")/../../LICENSE
[ "$(sed -n '1p;3p' "$licence_file")" = "$(printf 'MIT License\nCopyright (c) 2026 The KOBRI authors')" ] ||
    fail "LICENSE does not begin with the MIT title and the kit's copyright line"
[ "$mit" = "$(tail -n +5 "$licence_file")" ] || fail "the copyright file's MIT text differs from LICENSE"
grep -q '<project_license>MIT</project_license>' "$prefix"/share/metainfo/*.metainfo.xml ||
    fail "the AppStream metadata does not name MIT"

for entry in "$prefix"/share/applications/*.desktop; do
    name=$(basename "$entry")
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$name: no icon $icon"
    command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$prefix/bin/$command" ] || fail "$name: Exec names $command, which bin/ lacks"
    grep -q "<launchable type=\"desktop-id\">$name</launchable>" "$prefix"/share/metainfo/*.xml ||
        fail "$name is not a launchable of the AppStream metadata"
done
# The project type: the binder's entry opens it, and the MIME database
# built from the installed package maps the suffix onto it.
grep -qx 'MimeType=application/x-kobri-project;' "$prefix/share/applications/org.kobri.kobribind.desktop" ||
    fail "the binder's entry does not open project files"
cp -r "$prefix/share/mime" "$work/mime"
update-mime-database "$work/mime" >/dev/null 2>&1 || fail "update-mime-database"
grep -q ':application/x-kobri-project:\*\.kpr$' "$work/mime/globs2" ||
    fail "the MIME database does not map *.kpr onto application/x-kobri-project"
grep -q '^application/x-kobri-project text/plain$' "$work/mime/subclasses" ||
    fail "a project file is not text to the MIME database"
[ -s "$prefix/share/icons/hicolor/scalable/mimetypes/application-x-kobri-project.svg" ] ||
    fail "no icon for project files"

# --- The kit at work, from the prefix only -----------------------------------
run() {
    env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$work/home" LANG=C.UTF-8 \
        KOBRI_WINDOWS_DIR="$work/windows" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
        "$@"
}
mkdir -p "$work/home" "$work/windows"
demo=$prefix/share/kobri/demo
# Enter for every wait, a name for the text entry, the menu's second entry
# with the Down key (Enter picks nothing before Down has highlighted one).
{
    printf 'key 13\nkey 13\nenter Hanako\n'
    for i in $(seq 30); do echo "key 13"; done
    printf 'key 40\nkey 40\n'
    for i in $(seq 80); do echo "key 13"; done
} >"$work/keys.txt"

run kobri-playtest --wall-timeout-ms 120000 --inputs "$work/keys.txt" --state "$work/loose.json" "$demo" >"$work/loose.out" 2>&1 ||
    { cat "$work/loose.out"; fail "kobri-playtest on the installed demo"; }
grep -q '"end": "end"' "$work/loose.json" || fail "the installed demo did not reach its end"
grep -q 'Hanako' "$work/loose.json" || fail "the name entered did not reach the demo's string flags"

# kobri-pack runs through its link and must find KOBRI.lib beside its real file.
cp -r "$demo" "$work/demo"
(cd "$work" && run kobri-pack demo/demo.kpr >"$work/pack.out" 2>&1) ||
    { cat "$work/pack.out"; fail "kobri-pack demo.kpr"; }
[ -x "$work/demo/demo-game" ] || fail "kobri-pack wrote no game program"
run kobri-playtest --wall-timeout-ms 120000 --inputs "$work/keys.txt" --state "$work/bound.json" "$work/demo/demo-game" \
    >"$work/bound.out" 2>&1 || { cat "$work/bound.out"; fail "kobri-playtest on the bound demo"; }
grep -q '"end": "end"' "$work/bound.json" || fail "the bound demo did not reach its end"

# A bound game that needs no reader runs on its own: it shows a picture from
# inside itself, saves and ends. A missing picture would stop it in an error
# dialog, so it would not end.
mkdir "$work/tiny"
cp "$demo/bg_sky.bmp" "$work/tiny/"
printf '<Image Show:bg_sky.bmp:0:>\r\n<SetFlag:7:42:>\r\n<Save:tiny:>\r\n<END>\r\n' >"$work/tiny/top.txt"
printf 'tiny-game\r\ntop.txt\r\nbg_sky.bmp\r\n' >"$work/tiny/tiny.kpr"
run kobri-pack "$work/tiny/tiny.kpr" >"$work/tiny.out" 2>&1 || { cat "$work/tiny.out"; fail "kobri-pack tiny.kpr"; }
rm "$work/tiny/bg_sky.bmp" "$work/tiny/top.txt"
status=0
(cd "$work" && run timeout 60 "$work/tiny/tiny-game") >"$work/tiny-run.out" 2>&1 || status=$?
[ $status -eq 0 ] || { cat "$work/tiny-run.out"; fail "the bound game ended with status $status"; }
[ -s "$work/windows/tiny.dat" ] || fail "the bound game did not save before its end"

# A sprite sheet is the picture and its mask side by side, with a gap of
# four columns.
width() { od -An -tu4 -j18 -N4 "$1" | tr -d ' '; }
cp "$demo/chara.bmp" "$work/chara.bmp"
run stencilor --batch "$work/chara.bmp" --color 255,0,255 >"$work/sheet.out" 2>&1 ||
    { cat "$work/sheet.out"; fail "stencilor --batch"; }
sheet=$work/chara.bmpmask.bmp
if [ -s "$sheet" ] && [ "$(head -c2 "$sheet")" = BM ]; then
    [ "$(width "$sheet")" -eq $((2 * $(width "$work/chara.bmp") + 4)) ] ||
        fail "the sheet is $(width "$sheet") wide for a picture $(width "$work/chara.bmp") wide"
else
    fail "stencilor wrote no bitmap $sheet"
fi

# The language server from the prefix: the reference it describes keywords
# with travels inside it, so a completion carries a description.
frame() { printf 'Content-Length: %d\r\n\r\n%s' "$(printf %s "$1" | wc -c)" "$1"; }
uri="file://$work/demo/top.txt"
coproc LSP { run kobri-lsp 2>"$work/lsp.err"; }
# Copies of the pipes and the pid: bash drops its own when the server ends.
lsp_pid=$LSP_PID
exec {lsp_in}>&"${LSP[1]}" {lsp_out}<&"${LSP[0]}"
frame '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}}' >&"$lsp_in"
frame '{"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"'"$uri"'","languageId":"kobri","version":1,"text":"<SetFalg:1:1:>\n<Se"}}}' >&"$lsp_in"
# The findings come once the server has looked at the open script.
out=
while [[ $out != *publishDiagnostics* ]] && IFS= read -r -t 120 -d '}' chunk <&"$lsp_out"; do
    out+="$chunk}"
done
frame '{"jsonrpc":"2.0","id":2,"method":"textDocument/completion","params":{"textDocument":{"uri":"'"$uri"'"},"position":{"line":1,"character":3}}}' >&"$lsp_in"
frame '{"jsonrpc":"2.0","id":3,"method":"shutdown"}' >&"$lsp_in"
frame '{"jsonrpc":"2.0","method":"exit"}' >&"$lsp_in"
exec {lsp_in}>&-
out+=$(cat <&"$lsp_out")
exec {lsp_out}<&-
status=0
wait "$lsp_pid" || status=$?
[ $status -eq 0 ] || { cat "$work/lsp.err"; fail "kobri-lsp ended with status $status"; }
[[ $out == *'did you mean'* ]] || fail "kobri-lsp published no finding for a misspelt keyword"
[[ $out == *'Numeric flag'* ]] || fail "kobri-lsp completed <SetFlag without its description"
if [ -d "$build/editors/vscode" ]; then
    [ -s "$prefix/share/kobri/vscode/kobri.vsix" ] || fail "the VS Code extension is not installed"
fi

[ $failures -eq 0 ] && echo "the installed kit works from $prefix"
exit $((failures > 0))
