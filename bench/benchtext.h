#pragma once
// Shared by the benchmarks: a newsroom story of a given length, the
// prompter's usual type, the process's memory and clocks.

#include "app/globals.h"

#include <QFile>
#include <QString>
#include <cstdio>
#include <time.h>

namespace bench {

// A story of the given number of words in sentences and paragraphs.
inline QString story(int words, int seed = 0) {
    static const char* const vocabulary[] = {
        "the",      "council", "voted",    "tonight", "to",      "close",  "two",    "schools", "after",
        "months",   "of",      "debate",   "parents", "say",     "they",   "were",   "never",   "asked",
        "and",      "plan",    "a",        "protest", "outside", "city",   "hall",   "on",      "Monday",
        "mayor",    "Jane",    "Whitaker", "said",    "budget",  "leaves", "no",     "choice",  "while",
        "teachers", "union",   "promised", "appeal",  "weather", "brings", "heavy",  "rain",    "across",
        "valley",   "roads",   "flooded",  "near",    "river",   "bridge", "police", "closed",  "lanes"};
    constexpr int n = int(std::size(vocabulary));
    QString text;
    for (int i = 0; i < words; ++i) {
        QString word = QString::fromLatin1(vocabulary[(i * 7 + i / 3 + seed) % n]);
        if (i % 12 == 0)
            word[0] = word[0].toUpper();
        text += word;
        text += (i % 12 == 11) ? (i % 48 == 47 ? QStringLiteral(".\r\r") : QStringLiteral(". "))
                               : QStringLiteral(" ");
    }
    return text + QStringLiteral("\r----------\r");
}

// The same story as the newsroom keeps it: XML, one <zirtext> a paragraph.
inline QString xmlStory(int words) {
    QString text = story(words).toHtmlEscaped();
    text.replace(QStringLiteral(".\r\r"), QStringLiteral(".</text></zirtext><zirtext><text>"));
    return QStringLiteral("<zirscript><zirtext><text>") + text +
           QStringLiteral("</text></zirtext></zirscript>");
}

// White 100 px type on black with name dividers, as on a full-HD prompter.
inline void prompterType(int fontSize = 100) {
    Globals::myfontname = QStringLiteral("Arial");
    Globals::myfontsize = fontSize;
    Globals::mytextcolor = 0xFFFFFF;
    Globals::mybackcolor = 0x000000;
    Globals::usenamedivider = true;
    Globals::mydivfontname = QStringLiteral("Geneva");
    Globals::mydivfontsize = 40;
    Globals::mydivbkgndcolor = 0xFFFFFF;
    Globals::mydivfontcolor = 0x000000;
}

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM").
inline double statusMegabytes(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

inline double residentMegabytes() {
    return statusMegabytes("VmRSS");
}

// The peak resident size starts again from the current one.
inline void resetPeakMemory() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

inline double peakMegabytes() {
    return statusMegabytes("VmHWM");
}

inline double seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

} // namespace bench
