// Stand-in for the display-name lookup until the real one is merged.
#include "app/globals.h"

namespace Globals {

QString getname(const QString& word) {
    if (zirdictionary && zirdictionary->HasKey(word))
        return zirdictionary->Value(word);
    return word;
}

} // namespace Globals
