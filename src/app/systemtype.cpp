/*
 * Maps the stored text to a SystemType by case-insensitive lookup in a fixed name table, and
 * groups the types by where their scripts come from. Any other text, empty included, gives
 * Unknown, which none of the three group tests accepts.
 */
#include "app/systemtype.h"

#include "app/globals.h"

namespace systemtypes {

SystemType parse(const QString& text) {
    static const struct {
        const char* text;
        SystemType type;
    } kNames[] = {
        {"Standard", SystemType::Standard}, {"Folder", SystemType::Folder},
        {"Database", SystemType::Database}, {"VUD Ired", SystemType::VudIred},
        {"ZIR NCS", SystemType::ZirNcs},
    };
    for (const auto& n : kNames)
        if (text.compare(QLatin1String(n.text), Qt::CaseInsensitive) == 0)
            return n.type;
    return SystemType::Unknown;
}

SystemType current() {
    // The start-up default "STANDARD" matches "Standard" because case is ignored.
    return parse(Globals::systemtype);
}

bool isNewsroom(SystemType type) {
    return type == SystemType::VudIred || type == SystemType::ZirNcs;
}

bool usesDatabase(SystemType type) {
    return type == SystemType::Database || isNewsroom(type);
}

bool isFileBased(SystemType type) {
    return type == SystemType::Folder || type == SystemType::Standard;
}

} // namespace systemtypes
