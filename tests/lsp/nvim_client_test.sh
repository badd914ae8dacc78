#!/usr/bin/env bash
# Neovim (headless, its built-in client, set up as docs/tools.md says) opens
# a game's script with a misspelt keyword and talks to kobri-lsp;
# nvim_client_test.lua checks.
# Usage: nvim_client_test.sh KOBRI_LSP TOOLS_MD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/game"
printf '%s\n' '// A fixture for the Neovim client' '<SetFalg:1:1:>' '<Jump to:10001:>' 'Skipped.' \
    '//10001' '<Image Load:bg.bmp:>' '<BeginLoop:0:2:07:>' '<EndLoop:07:>' '<END>' >"$work/game/top.txt"
printf 'BM' >"$work/game/bg.bmp"
# The setup as the manual gives it, with kobri-lsp found on PATH.
awk '/^```lua$/ { inside = 1; next } /^```$/ { inside = 0 } inside' "$2" >"$work/init.lua"
[ -s "$work/init.lua" ] || { echo "FAIL: no lua block in $2"; exit 1; }
mkdir "$work/bin"
ln -s "$(realpath "$1")" "$work/bin/kobri-lsp"
export PATH="$work/bin:$PATH" GAME=$work/game HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
    XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache
timeout 120 nvim --headless -u "$work/init.lua" -i NONE -n -c "luafile $here/nvim_client_test.lua" </dev/null
