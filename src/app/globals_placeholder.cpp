// placeholder: these module functions are defined with the work they belong
// to (display names, prompt-list files); minimal forms so this tree links.
#include "app/globals.h"

namespace Globals {

QString getname(const QString& word) {
    if (zirdictionary && zirdictionary->HasKey(word))
        return zirdictionary->Value(word);
    return word;
}

void openlist() {}
void savelist() {}

} // namespace Globals
