#!/usr/bin/env bash
# Neovim (headless, its built-in client) opens a game's script with a
# misspelt keyword and talks to kobri-lsp; nvim_client_test.lua checks.
# Usage: nvim_client_test.sh KOBRI_LSP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/game"
printf '%s\n' '// A fixture for the Neovim client' '<SetFalg:1:1:>' '<Jump to:10001:>' 'Skipped.' \
    '//10001' '<Image Load:bg.bmp:>' '<BeginLoop:0:2:07:>' '<EndLoop:07:>' '<END>' >"$work/game/top.txt"
printf 'BM' >"$work/game/bg.bmp"
export KOBRI_LSP=$1 GAME=$work/game HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
    XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache
timeout 120 nvim --headless --clean -n -c "luafile $here/nvim_client_test.lua" </dev/null
