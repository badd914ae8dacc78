/*
 * Fixed UTF-8 texts that the binder shows as captions, message boxes and log lines. Several
 * messages end in CR LF because the code appends a path or a name after them, which then shows on
 * its own line.
 */
#pragma once
// The binder's own texts: captions, messages and log lines, in UTF-8.

namespace kobri::binder {

inline constexpr const char* kProgramTitle = "kobribind";
inline constexpr const char* kMainCaption = "KOBRI Binder GT";
inline constexpr const char* kDoneCaption = "完了";
inline constexpr const char* kLogCaption = "Makefileからバインドします。";
inline constexpr const char* kErrorDialogTitle = "コンパイラ";
inline constexpr const char* kInitialOutputName = "Untitled.exe";
// PlayerImagePath joins this name to the application folder to find the player image that starts
// every game.
inline constexpr const char* kPlayerImageName = "KOBRI.lib";
inline constexpr const char* kProjectFileName = "untitled.kpr";
inline constexpr const char* kWorkFolderName = "BindTemp";

// Shown by both BindFiles and CompileCommand when TakeTopFile finds no first script in the list.
inline constexpr const char* kNoTopFile =
    "トップファイルがありません。\r\n最初に読み出されるファイルはTop.txtにしてください";
inline constexpr const char* kTooLittleData =
    "ファイルサイズが小さすぎます。\r\nダミーファイルを追加してください。";
inline constexpr const char* kIndexTooLong =
    "ファイルが多すぎます\r\nファイル名を短くするか、ファイルを減らしてください";
inline constexpr const char* kTwoTopTexts = "トップテキストが２個あります。";

// Messages of our own, for what the binder would otherwise do silently.
inline constexpr const char* kUnstorableName =
    "このファイル名は使えません。\r\n半角英数字などの1バイト文字だけの名前にして、「!」は使わないでください。\r\n";
inline constexpr const char* kNoSuchEntry = "この名前のファイルは格納されていません。\r\n";
inline constexpr const char* kNoArchive = "バインドされたファイルではないか、壊れています。\r\n";
inline constexpr const char* kEmptyEntryName = "取り出すファイルの名前を入力してください。";
// BindFiles and CompileList append the input that the output would replace.
inline constexpr const char* kSameFile = "読み出すファイルと同じファイルには書き出せません。\r\n";
inline constexpr const char* kEmptyProject = "プロジェクトファイルが空です。";
inline constexpr const char* kBuildStopped = "バインドを中止しました。";
// CompileList appends the output path when it had to write beside the first script.
inline constexpr const char* kCompiledBesideTopFile =
    "バインダーのフォルダーには書き込めないので、最初のスクリプトと同じフォルダーに書き出しました。"
    "\r\n";

// Log lines of the project build.
inline constexpr const char* kLogPlayerCopied = "KOBRIランタイムライブラリをコピーしました。";
// BindFiles appends the output path to this log line.
inline constexpr const char* kLogOutputName = "作成対象ファイル名：";
inline constexpr const char* kLogFileRead = "使用ファイル読み込み：";
inline constexpr const char* kLogStart = "コンパイルを開始します";
inline constexpr const char* kLogDone = "正常完了しました。";

}  // namespace kobri::binder
