/*
 * Holds the program's shared state as variables in namespace Globals, one for each entry of the
 * ZIR_GLOBALS list. The entries cover prompting position and speed, calibration, fonts and
 * colours, display options, screens, folders, database and relay connection details, dictionaries
 * and grid styles. The list is an X-macro: each X(type, name, value) entry is expanded twice. It
 * becomes a definition with its load value here, and an assignment of the same value inside
 * resetToLoadValues, so the start state and the reset state cannot differ. Adding or changing a
 * property means editing one line of the list.
 */
#include "app/globals.h"

namespace {
// A macro argument cannot hold the comma of the template form.
using ImagePair = std::array<script::ScriptPicture, 2>;
} // namespace

// Each property with its value at program load, written once: the
// definitions and resetToLoadValues are both made from this list.
#define ZIR_GLOBALS(X)                                                                                       \
    X(std::shared_ptr<platform::NamedMutex>, mymutex, {})                                                    \
    X(RunFlag, myrunning, false)                                                                             \
    X(bool, mygoing, false)                                                                                  \
    X(int, curpos, 0)                                                                                        \
    X(int, currentbuffer, 0)                                                                                 \
    X(bool, nextcued, false)                                                                                 \
    X(int, currow, 0)                                                                                        \
    X(std::shared_ptr<myscroll>, newscroll, {})                                                              \
    X(double, myspeed, 0)                                                                                    \
    X(int, promptmove, 0)                                                                                    \
    X(int, promptdelay, 0)                                                                                   \
    X(std::vector<int>, speedmove, {})                                                                       \
    X(std::vector<int>, speeddelay, {})                                                                      \
    X(QString, mymoves, {})                                                                                  \
    X(QString, mydelays, {})                                                                                 \
    X(bool, zeroispause, false)                                                                              \
    X(int, g_threadpriority, 0)                                                                              \
    X(bool, amcalibrating, false)                                                                            \
    X(double, calibrationstart, 0)                                                                           \
    X(double, calibrationstop, 0)                                                                            \
    X(int, calibrationdelay, 0)                                                                              \
    X(int, lastcalibrationdelay, 0)                                                                          \
    X(QString, myinbuffer, {})                                                                               \
    X(ImagePair, myframe, {})                                                                                \
    X(ImagePair, myflipframe, {})                                                                            \
    X(int, curheight, 0)                                                                                     \
    X(QString, myfontname, {})                                                                               \
    X(int, myfontsize, 0)                                                                                    \
    X(Color, mytextcolor, 0)                                                                                 \
    X(Color, mybackcolor, 0)                                                                                 \
    X(bool, usenamedivider, true)                                                                            \
    X(QString, mydivfontname, {})                                                                            \
    X(int, mydivfontsize, 0)                                                                                 \
    X(Color, mydivbkgndcolor, 0xFFFFFF)                                                                      \
    X(Color, mydivfontcolor, 0x000000)                                                                       \
    X(bool, makeallcaps, false)                                                                              \
    X(bool, anchornameonly, false)                                                                           \
    X(bool, useanchornamesfromroles, false)                                                                  \
    X(bool, removecrs, false)                                                                                \
    X(bool, hidesctext, false)                                                                               \
    X(bool, hidebracketedtext, false)                                                                        \
    X(bool, ClockOnOFF, false)                                                                               \
    X(QString, curtime, {})                                                                                  \
    X(QDateTime, mydate, {})                                                                                 \
    X(bool, showblockpage, false)                                                                            \
    X(bool, showprogress, false)                                                                             \
    X(int, readbarheight, 0)                                                                                 \
    X(double, readbarinc, 0)                                                                                 \
    X(bool, showborder, false)                                                                               \
    X(std::vector<std::shared_ptr<ascreen>>, myscreens, {})                                                  \
    X(bool, g_warnonstartup, false)                                                                          \
    X(bool, g_enforcescreens, false)                                                                         \
    X(int, g_minmons, 0)                                                                                     \
    X(QString, systemtype, {})                                                                               \
    X(FolderItem, sharedfolder, {})                                                                          \
    X(FolderItem, curdir, {})                                                                                \
    X(FolderItem, rootfolder, {})                                                                            \
    X(FolderItem, newdirpath, {})                                                                            \
    X(std::shared_ptr<fn>, fwatch, {})                                                                       \
    X(std::shared_ptr<Dictionary>, filelist, {})                                                             \
    X(bool, isrefreshing, false)                                                                             \
    X(bool, autorefresh, false)                                                                              \
    X(std::shared_ptr<MySQLCommunityServer>, nrs, {})                                                        \
    X(QString, mysqlip, {})                                                                                  \
    X(int, mysqlport, 0)                                                                                     \
    X(bool, isdbconnected, false)                                                                            \
    X(QString, myrelayip, {})                                                                                \
    X(int, myrelayport, 0)                                                                                   \
    X(QString, SysID, {})                                                                                    \
    X(bool, allowsyscntrl, false)                                                                            \
    X(bool, systemchoosing, false)                                                                           \
    X(std::shared_ptr<Dictionary>, rolesdic, {})                                                             \
    X(std::shared_ptr<Dictionary>, zirdictionary, {})                                                        \
    X(std::shared_ptr<Dictionary>, zirhelpdictionary, {})                                                    \
    X(std::shared_ptr<StyleGridStyle>, style_black, {})                                                      \
    X(std::shared_ptr<StyleGridStyle>, style_blue, {})                                                       \
    X(std::shared_ptr<StyleGridStyle>, style_break, {})                                                      \
    X(std::shared_ptr<StyleGridStyle>, style_green, {})                                                      \
    X(std::shared_ptr<StyleGridStyle>, style_grey, {})                                                       \
    X(std::shared_ptr<StyleGridStyle>, style_plain, {})                                                      \
    X(std::shared_ptr<StyleGridStyle>, style_red, {})                                                        \
    X(std::shared_ptr<StyleGridStyle>, style_yellow, {})                                                     \
    X(bool, usequickdraw, false)                                                                             \
    X(bool, forcenumlock, false)

namespace Globals {

// Turns each entry into a definition with its start value. For example, X(int, curpos, 0) becomes
// "int curpos = 0;", and X(Color, mydivbkgndcolor, 0xFFFFFF) starts the divider background white
// in the 0xRRGGBB form. An entry written with {} is built from empty braces: shared pointers start
// empty, vectors, texts and folder paths start empty, and both pictures of each ImagePair start
// default-built.
#define ZIR_DEFINE(type, name, value) type name = value;
// Definitions follow the list order, so within this file each variable is built before the ones
// after it. No entry's start value reads another entry, so that order matters only for
// destruction, which runs in reverse at exit.
ZIR_GLOBALS(ZIR_DEFINE)
#undef ZIR_DEFINE

void resetToLoadValues() {
// Turns each entry into an assignment of the same start value. For example, X(bool,
// usenamedivider, true) becomes "usenamedivider = true;". Assigning {} to a shared pointer drops
// only this variable's reference; the object goes only when no other owner still holds it.
#define ZIR_RESET(type, name, value) name = value;
    // Resets every property in list order, with no step between them. After it, zirdictionary is
    // empty, so getname returns each word as given until a new dictionary is set.
    ZIR_GLOBALS(ZIR_RESET)
#undef ZIR_RESET
}

} // namespace Globals
