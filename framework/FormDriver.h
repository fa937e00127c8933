#pragma once
// Drives one calculator's form by objectName, for tests and scripted checks:
//
//   mervox-formdriver [--option Name=value ...] PLUGIN_ID [STEP ...]
//   (--option Path_DB=FILE points the data file at FILE, e.g. a test fixture)
//
// An option is named by its key in the options file or by the store's member name (Const_g or
// Const_g_ms2). Options are set in memory before the form is created; the form is created as
// the host creates it (its creation-time calculation runs); the steps run in order:
//   NAME=TEXT    an edit gets TEXT through its character filter; a combo selects the item TEXT
//                (or index N for "#N"), a combo taking free text gets TEXT in its edit when no
//                item reads so; a check box or radio button "1"/"0"; a spin box a value
//   click:NAME   the handlers a mouse release on that button or clickable control runs
//   get:NAME     records the control's text (edit, combo's current text, label, memo, "1"/"0" of a
//                check state, a grid as rows of cell texts; a row "Layout_..." its height now,
//                "0" while collapsed or folded)
// Grid cells are named NAME[row,col], counted from 0 like "#N", the header row not counted (the
// delete-glyph column of a row list is the last column):
//   NAME[r,c]=TEXT       opens the cell's editor and types TEXT key by key (the editor's filter
//                        drops what it refuses, as typing does), then commits as Enter does
//   click:NAME[r,c]      a mouse click on the cell (on a delete glyph: deletes the row)
//   dblclick:NAME[r,c]   a double click on the cell
//   get:NAME[r,c]        records the cell's text
// A cell the user could not type into (a grid or cell without editing) or could not see exits 2.
// Prints {"get": {...}, "toasts": [...], "colors": {NAME: "#AARRGGBB" of each edit read}}.
//
//   mervox-formdriver --cases FILE
//
// runs many cases in one process: FILE holds a JSON list of cases, each a list of the
// arguments above (options, plugin id, steps). Each case starts from the default options on a
// fresh form. Prints a JSON list with one answer per case, in order:
// {"code": exit code of that case, "answer": its JSON object (on success), "err": its message}.
// Exits 0 when every case was run (whatever their codes), 2 when FILE cannot be read.
//
//   mervox-formdriver --serve
//
// the same one case at a time, for a client that keeps the driver running: each line read
// from the input is one case (a JSON list of arguments), answered by one line of JSON as above
// ({"code": 2, "err": ...} for a line that is no case). Ends at the end of the input.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

// Runs the driver on the registered plugins (the caller registers them and owns the
// application object). Returns the exit code: 0 success, 2 unknown plugin id, control name,
// grid row or column, option or bad step; `out` gets the JSON, `err` the message.
int RunFormDriver(const QStringList& args, QString& out, QString& err);

// One case of the --cases and --serve modes: {"code", "answer" (on success), "err"}.
QJsonObject RunFormDriverCase(const QStringList& args);
// A case's arguments from its JSON form; false when it is not a list of texts.
bool ReadCaseArgs(const QJsonValue& c, QStringList& args);
// The --cases mode on a JSON text of cases; `out` gets the JSON list of answers.
int RunFormDriverCases(const QByteArray& casesJson, QString& out, QString& err);
