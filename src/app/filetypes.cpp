/*
 * Defines the program's four named file types and decides which one a file belongs to. The four
 * globals stay empty until _Initialize fills them, so TypeOf and the three accessors rely on it
 * having run. TypeOf compares a file's type code against the globals before trying its extension.
 */
#include "app/filetypes.h"

#include "platform/filekind.h"

#include <QFileInfo>
#include <QStringList>
#include <array>

bool FileType::matchesExtension(const QString& fileName) const {
    const QStringList extensions = Extensions.split(';', Qt::SkipEmptyParts);
    for (const QString& extension : extensions)
        if (fileName.size() > extension.size() && fileName.endsWith(extension, Qt::CaseInsensitive))
            return true;
    return false;
}

namespace FileTypes {

FileType pTextPlain;
FileType pTextPromptlist;
FileType pTextZIRScript;
FileType pTextRTF;

namespace {

void define(FileType& type, const char* name, const char* extensions, const char* macType,
            const char* macCreator) {
    type.Name = QString::fromLatin1(name);
    type.Extensions = QString::fromLatin1(extensions);
    type.MacType = QString::fromLatin1(macType);
    type.MacCreator = QString::fromLatin1(macCreator);
}

std::array<const FileType*, 4> allTypes() {
    return {&pTextPlain, &pTextPromptlist, &pTextZIRScript, &pTextRTF};
}

} // namespace

void _Initialize() {
    define(pTextPlain, "text/plain", ".asc;.ascii;.text;.txt", "TEXT", "????");
    define(pTextPromptlist, "text/promptlist", ".pmt", "PLST", "????");
    define(pTextZIRScript, "text/ZIRScript", ".zsc", "Z2SS", "ZIRS");
    define(pTextRTF, "text/RTF", ".rtf", "RTF ", "????");
}

const FileType& TextPlain() {
    return pTextPlain;
}
const FileType& TextZIRScript() {
    return pTextZIRScript;
}
const FileType& TextRTF() {
    return pTextRTF;
}

QString TypeOf(const FolderItem& file) {
    const QFileInfo info(file);
    // A folder has no type and gives the empty text.
    if (info.isDir())
        return {};
    const QString macType = platform::macType(file);
    if (!macType.isEmpty()) {
        for (const FileType* type : allTypes())
            if (type->MacType == macType)
                return type->Name;
        // An unknown type code is returned as it is, and the extension is then not consulted.
        return macType;
    }
    const QString fileName = info.fileName();
    for (const FileType* type : allTypes())
        if (type->matchesExtension(fileName))
            return type->Name;
    // This is checked after every extension. So "notes" counts as text/plain, but "notes.doc"
    // gives the empty text.
    if (info.isFile() && info.suffix().isEmpty())
        return pTextPlain.Name;
    return {};
}

} // namespace FileTypes
