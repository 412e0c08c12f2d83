#pragma once
// The system type setting ("Standard", "Folder", "Database", "VUD Ired",
// "ZIR NCS"), read once into a value the code can switch on. The stored
// text is compared without regard to case.

#include <QString>

enum class SystemType { Standard, Folder, Database, VudIred, ZirNcs, Unknown };

namespace systemtypes {

SystemType parse(const QString& text);

// The type the program runs as now (the shared setting, parsed).
SystemType current();

// The two newsroom-system types, whose rundown comes from the relay.
bool isNewsroom(SystemType type);

// The types that read the newsroom database: the newsroom systems and the
// plain Database mode.
bool usesDatabase(SystemType type);

// The types whose scripts are files the operator makes and edits.
bool isFileBased(SystemType type);

} // namespace systemtypes
