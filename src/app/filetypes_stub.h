#pragma once
// Stand-in for the file types module until the real one is merged.
#include <QString>

namespace FileTypes {

struct FileType {
    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;
};

const FileType& TextPlain();
const FileType& TextZIRScript();
const FileType& TextRTF();

} // namespace FileTypes
