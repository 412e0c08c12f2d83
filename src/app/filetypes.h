#pragma once
// The named file types the program knows. Script loading and the folder scan
// tell files apart by the name of the type a file matches.

#include "app/basictypes.h"

#include <QString>

struct FileType {
    QString Name;
    QString Extensions; // ".a;.b", each with its dot
    QString MacType;
    QString MacCreator; // "????" stands for any creator

    // True when the file name ends in one of the extensions (without regard
    // to case).
    bool matchesExtension(const QString& fileName) const;
};

namespace FileTypes {

extern FileType pTextPlain;
extern FileType pTextPromptlist;
extern FileType pTextZIRScript;
extern FileType pTextRTF;

// Creates the four types; called once at program start.
void _Initialize();

const FileType& TextPlain();
const FileType& TextZIRScript();
const FileType& TextRTF();

// The name of the type the file matches. The file's Mac type code decides
// first, so a file that came from a Mac keeps its kind whatever its name;
// then its extension. A file matching no type reports its own Mac type code
// ("vids" for the control-character cue format), or "" when it has none,
// except that a regular file without an extension counts as "text/plain":
// scripts are often saved with no extension at all.
QString TypeOf(const FolderItem& file);

} // namespace FileTypes
