// The extension's game helpers on a real folder: which game a script is
// in, and the command lines of the kit's programs.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const game = require('../src/game');

function tempGame() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'kobri-ext-'));
  fs.mkdirSync(path.join(root, 'game', 'chapter'), { recursive: true });
  fs.writeFileSync(path.join(root, 'game', 'TOP.txt'), '<END>\n');
  fs.writeFileSync(path.join(root, 'game', 'chapter', 'a.txt'), 'x\n');
  fs.writeFileSync(path.join(root, 'loose.txt'), 'x\n');
  return root;
}

test('a script belongs to the nearest folder above it with a top.txt in any case', () => {
  const root = tempGame();
  const folder = path.join(root, 'game');
  assert.strictEqual(game.gameFolderOf(path.join(folder, 'TOP.txt')), folder);
  assert.strictEqual(game.gameFolderOf(path.join(folder, 'chapter', 'a.txt')), folder);
  assert.strictEqual(game.gameFolderOf(path.join(root, 'loose.txt')), null);
});

test('play from a line warps to FILE:LINE, lines from 1', () => {
  assert.deepStrictEqual(game.warpArguments('/g/top.txt', 0), ['--warp', '/g/top.txt:1']);
  assert.deepStrictEqual(game.warpArguments('/g/my game/b.txt', 41), ['--warp', '/g/my game/b.txt:42']);
});

test('the player: configured, else the copy beside the game, else KOBRI on PATH', () => {
  const root = tempGame();
  const folder = path.join(root, 'game');
  assert.strictEqual(game.playerProgram(folder, '/opt/KOBRI'), '/opt/KOBRI');
  assert.strictEqual(game.playerProgram(folder, ''), 'KOBRI');
  fs.writeFileSync(path.join(folder, 'KOBRI'), '#!/bin/sh\n', { mode: 0o755 });
  assert.strictEqual(game.playerProgram(folder, ''), path.join(folder, 'KOBRI'));
});

test('tools come from the configured folder or PATH', () => {
  assert.strictEqual(game.toolProgram('kobri-check', ''), 'kobri-check');
  assert.strictEqual(game.toolProgram('kobri-routes', '/kit/bin'), '/kit/bin/kobri-routes');
  assert.deepStrictEqual(game.routesArguments('/g', '/tmp/r'), ['--report', '/tmp/r', '/g']);
});
