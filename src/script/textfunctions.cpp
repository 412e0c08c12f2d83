// Text helpers of the shared module: bracket-note removal and a backward search.
#include "script/textfunctions.h"
#include "app/globals.h"
#include "platform/coop.h"

namespace Globals {

QString stripbrackets(const QString& text) {
    QString s = text;
    for (;;) {
        const qsizetype open = s.indexOf(QLatin1Char('['));
        if (open < 0)
            return s;
        // Each "[" closes at the next "]" after it; a stray "]" before it is
        // ordinary text, so the loop always shortens the text or stops.
        const qsizetype close = s.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            return s;
        // The character after the "]" goes too, so a note followed by a blank
        // or on a line of its own leaves no gap behind.
        s.remove(open, qMin(close + 2, s.size()) - open);
        platform::yieldNow();
    }
}

int InStrReverse(int start, const QString& source, const QString& find) {
    const int n = int(source.size());
    if (start == -1)
        start = n;
    const QString reversedSource = Reverse(source);
    const QString reversedFind = Reverse(find);
    const qsizetype from = qsizetype(n) - start;
    if (from < 0 || from >= n)
        return 0;
    const qsizetype hit = reversedSource.indexOf(reversedFind, from);
    if (hit < 0)
        return 0;
    return n - int(hit + 1) - int(find.size()) + 2;
}

QString Reverse(const QString& text) {
    if (text.size() < 2)
        return text;
    // Reverse whole characters, so a surrogate pair stays one character.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = text.size(); i > 0;) {
        if (i >= 2 && text.at(i - 1).isLowSurrogate() && text.at(i - 2).isHighSurrogate()) {
            out.append(text.at(i - 2));
            out.append(text.at(i - 1));
            i -= 2;
        } else {
            out.append(text.at(--i));
        }
    }
    return out;
}

} // namespace Globals
