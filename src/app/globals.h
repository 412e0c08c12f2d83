#pragma once
// The state the whole program shares: run state, speed table, prompter
// buffers, settings read at start-up, script sources, newsroom link and
// monitor descriptors. Plain variables, read and written directly from the
// main loop and from the cooperative threads alike; nothing is locked.

#include "app/basictypes.h"
#include "app/runflag.h"
#include "app/scriptpicture.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class ascreen;
class fn;
class myscroll;
class MySQLCommunityServer;
class StyleGridStyle;
namespace platform {
class NamedMutex;
}

namespace Globals {

// Process and run state
extern std::shared_ptr<platform::NamedMutex> mymutex;
extern RunFlag myrunning;
extern bool mygoing;
extern int curpos;
extern int currentbuffer;
// The next script has been cued into the idle buffer for the picture on air
// (by the "*" key or by its hand-off): that picture's hand-off then leaves
// the cued script where it is. Cleared when another picture goes on air.
extern bool nextcued;
extern int currow;
extern std::shared_ptr<myscroll> newscroll;

// Speed and speed table
extern double myspeed;
extern int promptmove;
extern int promptdelay;
extern std::vector<int> speedmove;
extern std::vector<int> speeddelay;
extern QString mymoves;
extern QString mydelays;
extern bool zeroispause;
extern int g_threadpriority;

// Speed calibration
extern bool amcalibrating;
extern double calibrationstart;
extern double calibrationstop;
extern int calibrationdelay;
extern int lastcalibrationdelay;

// Prompter text and prompter buffers
extern QString myinbuffer;
extern std::array<script::ScriptPicture, 2> myframe;
extern std::array<script::ScriptPicture, 2> myflipframe;
extern int curheight;

// Rendering settings
extern QString myfontname;
extern int myfontsize;
extern Color mytextcolor;
extern Color mybackcolor;
extern bool usenamedivider;
extern QString mydivfontname;
extern int mydivfontsize;
extern Color mydivbkgndcolor;
extern Color mydivfontcolor;
extern bool makeallcaps;

// Conversion settings
extern bool anchornameonly;
extern bool useanchornamesfromroles;
extern bool removecrs;
extern bool hidesctext;
extern bool hidebracketedtext;

// Prompter window display
extern bool ClockOnOFF;
extern QString curtime;
extern QDateTime mydate;
extern bool showblockpage;
extern bool showprogress;
extern int readbarheight;
extern double readbarinc;
extern bool showborder;

// Monitors and start-up checks
extern std::vector<std::shared_ptr<ascreen>> myscreens;
extern bool g_warnonstartup;
extern bool g_enforcescreens;
extern int g_minmons;

// System type, folders and lists
extern QString systemtype;
extern FolderItem sharedfolder;
extern FolderItem curdir;
extern FolderItem rootfolder;
extern FolderItem newdirpath;
extern std::shared_ptr<fn> fwatch;
extern std::shared_ptr<Dictionary> filelist;
extern bool isrefreshing;
extern bool autorefresh;

// Newsroom link
extern std::shared_ptr<MySQLCommunityServer> nrs;
extern QString mysqlip;
extern int mysqlport;
extern bool isdbconnected;
extern QString myrelayip;
extern int myrelayport;
extern QString SysID;
extern bool allowsyscntrl;
extern bool systemchoosing;
extern std::shared_ptr<Dictionary> rolesdic;
extern std::shared_ptr<Dictionary> zirdictionary;
extern std::shared_ptr<Dictionary> zirhelpdictionary;
extern std::shared_ptr<StyleGridStyle> style_black;
extern std::shared_ptr<StyleGridStyle> style_blue;
extern std::shared_ptr<StyleGridStyle> style_break;
extern std::shared_ptr<StyleGridStyle> style_green;
extern std::shared_ptr<StyleGridStyle> style_grey;
extern std::shared_ptr<StyleGridStyle> style_plain;
extern std::shared_ptr<StyleGridStyle> style_red;
extern std::shared_ptr<StyleGridStyle> style_yellow;

// Settings without effect
extern bool usequickdraw;
extern bool forcenumlock;

// Sets every property back to its value at program load (tests use this too).
void resetToLoadValues();

// The display name of a caption: the word itself until names are loaded.
QString getname(const QString& word);

} // namespace Globals
