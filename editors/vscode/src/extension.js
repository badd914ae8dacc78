// The KOBRI extension: the language client over kobri-lsp, scripts
// recognised inside a game's folder, and the commands that start the
// kit's programs.
'use strict';

const vscode = require('vscode');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');
const game = require('./game');

let client;
let output;

function settings() {
  return vscode.workspace.getConfiguration('kobri');
}

// A .txt file inside a game is a script, whatever its name.
function claimScript(document) {
  if (document.uri.scheme !== 'file' || document.languageId !== 'plaintext') return;
  if (path.extname(document.fileName).toLowerCase() !== '.txt') return;
  if (game.gameFolderOf(document.fileName)) vscode.languages.setTextDocumentLanguage(document, 'kobri');
}

// The script of the active editor and its game, or a message why not.
async function activeScript() {
  const editor = vscode.window.activeTextEditor;
  if (!editor || editor.document.uri.scheme !== 'file') {
    vscode.window.showErrorMessage('KOBRI: open a script of a game first.');
    return null;
  }
  const folder = game.gameFolderOf(editor.document.fileName);
  if (!folder) {
    vscode.window.showErrorMessage('KOBRI: this file is in no game (no top.txt in its folder or above).');
    return null;
  }
  // The programs read the file from disk.
  if (editor.document.isDirty) await editor.document.save();
  return { editor, folder };
}

function run(program, args, folder, done) {
  output.appendLine(`$ ${program} ${args.join(' ')}`);
  const child = childProcess.spawn(program, args, { cwd: folder });
  child.stdout.on('data', (data) => output.append(data.toString()));
  child.stderr.on('data', (data) => output.append(data.toString()));
  child.on('error', (error) => {
    output.appendLine(error.message);
    vscode.window.showErrorMessage(`KOBRI: cannot start ${program}: ${error.message}`);
  });
  child.on('close', (status) => done && done(status));
}

async function playFromLine() {
  const script = await activeScript();
  if (!script) return;
  const player = game.playerProgram(script.folder, settings().get('playerPath'));
  const args = game.warpArguments(script.editor.document.fileName, script.editor.selection.active.line);
  output.appendLine(`$ ${player} ${args.join(' ')}`);
  const child = childProcess.spawn(player, args, { cwd: script.folder, detached: true, stdio: 'ignore' });
  child.on('error', (error) => vscode.window.showErrorMessage(`KOBRI: cannot start ${player}: ${error.message}`));
  child.unref();
}

async function checkGame() {
  const script = await activeScript();
  if (!script) return;
  output.show(true);
  run(game.toolProgram('kobri-check', settings().get('toolsFolder')), [script.folder], script.folder, (status) => {
    const text = status === 0 ? 'no errors' : status === 1 ? 'errors found (see the output)' : 'the game could not be read';
    vscode.window.showInformationMessage(`KOBRI: check game: ${text}.`);
  });
}

async function showRoutes() {
  const script = await activeScript();
  if (!script) return;
  const report = fs.mkdtempSync(path.join(os.tmpdir(), 'kobri-routes-'));
  output.show(true);
  run(game.toolProgram('kobri-routes', settings().get('toolsFolder')), game.routesArguments(script.folder, report),
    script.folder, () => {
      const page = path.join(report, 'index.html');
      if (fs.existsSync(page)) vscode.env.openExternal(vscode.Uri.file(page));
    });
}

function activate(context) {
  output = vscode.window.createOutputChannel('KOBRI');
  context.subscriptions.push(output);
  const server = { command: settings().get('serverPath') || 'kobri-lsp', transport: TransportKind.stdio };
  client = new LanguageClient('kobri', 'KOBRI', { run: server, debug: server }, {
    documentSelector: [{ scheme: 'file', language: 'kobri' }],
    outputChannel: output,
    synchronize: { fileEvents: vscode.workspace.createFileSystemWatcher('**/*') },
  });
  client.start();
  context.subscriptions.push(
    vscode.commands.registerCommand('kobri.playFromLine', playFromLine),
    vscode.commands.registerCommand('kobri.checkGame', checkGame),
    vscode.commands.registerCommand('kobri.showRoutes', showRoutes),
    vscode.workspace.onDidOpenTextDocument(claimScript),
  );
  vscode.workspace.textDocuments.forEach(claimScript);
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
