// What the extension's commands need to know about a game, without the
// editor: where a script's game is, which player and tools to start, and
// with which arguments. Kept apart from extension.js so that node can test
// it without VS Code.
'use strict';

const fs = require('fs');
const path = require('path');

// The game a script belongs to: the nearest folder, from the script's own
// upwards, holding a top.txt in any letter case (the server's rule too).
function gameFolderOf(scriptPath, fileSystem = fs) {
  let folder = path.dirname(path.resolve(scriptPath));
  for (;;) {
    let names = [];
    try {
      names = fileSystem.readdirSync(folder);
    } catch (e) {
      names = [];
    }
    if (names.some((name) => name.toLowerCase() === 'top.txt')) return folder;
    const parent = path.dirname(folder);
    if (parent === folder) return null;
    folder = parent;
  }
}

// "Play from this line": KOBRI --warp FILE:LINE, lines counted from 1 as
// editors count them.
function warpArguments(scriptPath, zeroBasedLine) {
  return ['--warp', `${path.resolve(scriptPath)}:${zeroBasedLine + 1}`];
}

// The player: the one configured, else the copy in the game's folder (the
// player looks for its game beside itself), else KOBRI on PATH.
function playerProgram(gameFolder, configured, fileSystem = fs) {
  if (configured) return configured;
  const local = path.join(gameFolder, 'KOBRI');
  try {
    fileSystem.accessSync(local, fs.constants.X_OK);
    return local;
  } catch (e) {
    return 'KOBRI';
  }
}

// A kit tool (kobri-check, kobri-routes): in the configured folder, else
// on PATH.
function toolProgram(name, toolsFolder) {
  return toolsFolder ? path.join(toolsFolder, name) : name;
}

function routesArguments(gameFolder, reportFolder) {
  return ['--report', reportFolder, gameFolder];
}

module.exports = { gameFolderOf, warpArguments, playerProgram, toolProgram, routesArguments };
