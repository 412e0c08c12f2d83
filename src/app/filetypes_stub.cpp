// Stand-in for the file types module until the real one is merged.
#include "app/filetypes_stub.h"

namespace FileTypes {

const FileType& TextPlain() {
    static const FileType t{QStringLiteral("text/plain"), QStringLiteral(".asc;.ascii;.text;.txt"),
                            QStringLiteral("TEXT"), QStringLiteral("????")};
    return t;
}

const FileType& TextZIRScript() {
    static const FileType t{QStringLiteral("text/ZIRScript"), QStringLiteral(".zsc"), QStringLiteral("Z2SS"),
                            QStringLiteral("ZIRS")};
    return t;
}

const FileType& TextRTF() {
    static const FileType t{QStringLiteral("text/RTF"), QStringLiteral(".rtf"), QStringLiteral("RTF "),
                            QStringLiteral("????")};
    return t;
}

} // namespace FileTypes
