#pragma once
// What a run shows in the control and prompter windows: the run state on the
// Start button and the status line, the play markers of the prompting order,
// the name of the script on air.

#include "app/basictypes.h"

#include <QString>

class BevelButton;
class Controlwin;
class ListBox;

namespace control {

// Play markers of the prompting order's first column.
inline const QString kOnAir = QStringLiteral("\u2022");
inline const QString kPlayed = QStringLiteral("-");

constexpr Color kRunningGreen = 0x00FF00;
constexpr Color kStoppedRed = 0xFF0000;

// "Stop Prompting" and a green "Running".
void showRunning(Controlwin& w);
// "Start Prompting" and `state` in red, both through their display names.
void showStopped(Controlwin& w, const QString& state);

// The Stop button's stop: nothing scrolls any more, the pressed run button
// reads "Start Prompting" and the status "Paused"; the picture on screen
// stays where it stopped.
void stopRun(Controlwin& w, BevelButton& pressed);
// The end of a calibration run: stopped as by the Stop button on both
// pages, and nothing names the script its test picture replaced.
void showCalibrationEnded(Controlwin& w);

// The script file of an order row: column 2 (its folder, ending with the
// separator) followed by column 1. "" when the row names no folder, so a
// bare name is never looked up relative to the working folder.
FolderItem rowFile(const ListBox& list, int row);

// Loads an order row's script into prompter buffer `buffer`: in the
// Database mode the newsroom script whose id column 2 holds, else the row's
// file. True when the buffer now holds it.
bool loadRow(const ListBox& list, int row, int buffer, bool blanklines);
// Makes that same script ready ahead of the hand-off that will load it.
void prepareRow(const ListBox& list, int row);

// Empties every play marker, yielding once per row.
void clearMarkers(ListBox& list);

// The row of the "•" marker, or -1, yielding after each row that is not it
// unless told not to.
int findOnAir(ListBox& list, bool yielding = true);

// Shows `name` as the script on air in the control window, redrawn at once
// when asked.
void showControlName(Controlwin& w, const QString& name, bool redrawNow);
// Shows the script's name and page in the header of each visible prompter
// window (the main one always).
void showPrompterName(const QString& name, const QString& page);
// Neither the control window nor a prompter header names a script.
void showNothingOnAir(Controlwin& w);
// A run has stopped: when the story named as on air went on air without
// its text (the database could not give it), nothing is named any more.
void showRunStopped(Controlwin& w);

// The first steps of a run from the prompting order: the play markers
// cleared, the selected row (the first when none is) made current, buffer 0
// to load into. Returns that row.
int takeStartRow(ListBox& list);
// Shows an order row's script as on air: its name in the control window and
// the prompter headers, the "•" marker, the row scrolled to the top.
void showOrderRowOnAir(Controlwin& w, ListBox& list, int row, bool redrawNow);

// The list's top visible row, and scrolling it so that `row` is on top.
int topRow(const ListBox& list);
void setTopRow(ListBox& list, int row);

} // namespace control
