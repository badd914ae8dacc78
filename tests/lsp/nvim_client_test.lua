-- Neovim's own language client against kobri-lsp: diagnostics and their
-- quick fix, completion at "<", hover, go to definition and the outline.
-- Run by nvim_client_test.sh, with the Neovim setup of docs/tools.md as
-- init.lua and GAME set; ends Neovim with status 0 when every check holds.
local failures = {}
local function check(ok, what)
  if not ok then table.insert(failures, what) end
end

local function run()
  local game = os.getenv('GAME')
  vim.cmd('edit ' .. vim.fn.fnameescape(game .. '/top.txt'))
  local buf = vim.api.nvim_get_current_buf()
  -- The setup of docs/tools.md (loaded as init.lua) started the server.
  local client
  vim.wait(10000, function()
    client = vim.lsp.buf_get_clients(buf)[1] or vim.lsp.get_active_clients()[1]
    return client ~= nil and client.initialized
  end)
  check(client ~= nil, 'the documented setup started a client')
  if not client then return end
  check(client.name == 'kobri' and client.config.root_dir == game, 'one client for the game')
  check(client.offset_encoding == 'utf-16', 'positions in UTF-16, not ' .. tostring(client.offset_encoding))
  local uri = vim.uri_from_bufnr(buf)

  -- The misspelt keyword on line 2 is reported as the checker reports it.
  local diagnostics = {}
  vim.wait(10000, function()
    diagnostics = vim.diagnostic.get(buf)
    return #diagnostics > 0
  end)
  check(#diagnostics == 1, 'one diagnostic, got ' .. #diagnostics)
  local d = diagnostics[1] or {}
  check(d.lnum == 1 and d.col == 0 and d.end_col == 8, 'the diagnostic covers "<SetFalg"')
  check(d.severity == vim.diagnostic.severity.ERROR, 'it is an error')
  check((d.message or ''):find('did you mean "<SetFlag"?', 1, true) ~= nil, 'it says: ' .. tostring(d.message))

  -- Its quick fix, applied as the client applies edits.
  local actions = client.request_sync('textDocument/codeAction', {
    textDocument = { uri = uri },
    range = { start = { line = 1, character = 2 }, ['end'] = { line = 1, character = 2 } },
    context = { diagnostics = vim.lsp.diagnostic.get_line_diagnostics(buf, 1) },
  }, 5000, buf)
  local action = actions and actions.result and actions.result[1]
  check(action ~= nil and action.kind == 'quickfix', 'a quick fix is offered')
  if action then
    vim.lsp.util.apply_workspace_edit(action.edit, client.offset_encoding)
    check(vim.api.nvim_buf_get_lines(buf, 1, 2, false)[1] == '<SetFlag:1:1:>', 'the fix replaced the keyword')
    -- The change reaches the server, which finds nothing more.
    check(vim.wait(10000, function() return #vim.diagnostic.get(buf) == 0 end), 'the diagnostic went away')
  end

  -- Completion at "<" typed on a new last line.
  local last = vim.api.nvim_buf_line_count(buf)
  vim.api.nvim_buf_set_lines(buf, last, last, false, { '<Se' })
  local completion = client.request_sync('textDocument/completion', {
    textDocument = { uri = uri },
    position = { line = last, character = 3 },
  }, 5000, buf)
  local found
  for _, item in ipairs((completion and completion.result) or {}) do
    if item.label == '<SetFlag' then found = item end
  end
  check(found ~= nil, '<SetFlag is offered')
  check(found and found.documentation and found.documentation.value:find('Numeric flag', 1, true) ~= nil,
    '<SetFlag comes with its description')

  -- Hover on a keyword.
  local hover = client.request_sync('textDocument/hover', {
    textDocument = { uri = uri }, position = { line = 5, character = 3 },
  }, 5000, buf)
  local contents = hover and hover.result and hover.result.contents
  check(contents and contents.value:find('<Image Load:file:>', 1, true) ~= nil, 'hover shows the syntax')

  -- Go to definition of a label: the cursor lands on the label line.
  vim.api.nvim_win_set_cursor(0, { 3, 11 })
  vim.lsp.buf.definition()
  check(vim.wait(5000, function() return vim.api.nvim_win_get_cursor(0)[1] == 5 end),
    'definition jumped to line 5, not ' .. vim.api.nvim_win_get_cursor(0)[1])

  -- The outline.
  local symbols = client.request_sync('textDocument/documentSymbol', {
    textDocument = { uri = uri },
  }, 5000, buf)
  local names = {}
  for _, s in ipairs((symbols and symbols.result) or {}) do table.insert(names, s.name) end
  check(table.concat(names, '|') == '//10001|<BeginLoop:0:2:07:>', 'outline: ' .. table.concat(names, '|'))

  client.stop()
end

local ok, err = pcall(run)
if not ok then table.insert(failures, 'error: ' .. tostring(err)) end
for _, f in ipairs(failures) do io.stderr:write('FAIL: ' .. f .. '\n') end
if #failures == 0 then io.stderr:write('neovim client: all checks held\n') end
vim.cmd(#failures == 0 and 'qall!' or 'cquit! 1')
