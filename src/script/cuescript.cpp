/*
 * Converts cue-format scripts into prompter text. Each cue, from STX ETX to the next STX, is cut
 * out and replaced by a marker line that cueMarkerLine builds from the cue's TAB-separated type
 * and data. Text between cues is copied unchanged. After the scan, leftover STX and SOH characters
 * are stripped, runs of CRs may be squeezed, and closing text is added.
 */
#include "script/cuescript.h"

#include "platform/coop.h"
#include "script/prompttext.h"

#include <QStringList>

namespace script {
namespace {

constexpr char16_t SOH = 0x01;
constexpr char16_t STX = 0x02;
const QString kCueStart = QStringLiteral("\x02\x03");

// Field n (from 1) of a separated text; "" when there are fewer fields.
QString field(const QString& text, QChar separator, int n) {
    const QStringList fields = text.split(separator);
    // split keeps empty fields, so "a||b" has three fields and field 2 is empty.
    return n <= fields.size() ? fields.at(n - 1) : QString();
}

QString cutBefore(const QString& text, QChar stop) {
    const qsizetype at = text.indexOf(stop);
    return at < 0 ? text : text.left(at);
}

} // namespace

QString cueMarkerLine(const QString& type, const QString& data) {
    if (type.compare(u"V/O", Qt::CaseInsensitive) == 0 || type.compare(u"SOT", Qt::CaseInsensitive) == 0) {
        return QStringLiteral("<<") + type + QStringLiteral(" (") + field(data, u'|', 4) +
               QStringLiteral(") ") + cutBefore(field(data, u'|', 6), u'<') + QStringLiteral(" >>");
    }
    if (type.compare(u"ANCHOR", Qt::CaseInsensitive) == 0) {
        // The anchor text is the third backslash-separated part of the seventh "|" field.
        QString anchor = field(field(data, u'|', 7), u'\\', 3);
        anchor.remove(CR).remove(u'>');
        return QStringLiteral("<<") + type + QStringLiteral(" (") + cutBefore(anchor, u'<') +
               QStringLiteral(") >>");
    }
    return {};
}

QString convertCueScript(const QString& text, bool removeCRs, bool useNameDividers) {
    QString out;
    out.reserve(text.size());
    qsizetype lastEnd = 0; // index of the STX that closed the last cue
    qsizetype start = text.indexOf(kCueStart);
    while (start >= 0) {
        // The search starts at start + 1, past the STX that opens the cue, so it finds the STX
        // that closes it.
        const qsizetype end = text.indexOf(STX, start + 1);
        if (end < 0)
            break;
        const QString body = text.mid(start + 2, end - start - 2);
        out += QStringView(text).mid(lastEnd, start - lastEnd);
        // A cue without a TAB has no readable type: it leaves an empty line
        // rather than repeating some earlier cue's marker.
        QString marker;
        const qsizetype tab = body.indexOf(u'\t');
        if (tab >= 0) {
            const qsizetype tab2 = body.indexOf(u'\t', tab + 1);
            marker = cueMarkerLine(body.left(tab), body.mid(tab + 1, tab2 < 0 ? -1 : tab2 - tab - 1));
        }
        out += CR + marker + CR;
        // lastEnd points at the closing STX, so that STX is copied along with the following text
        // and removed by the remove(STX) below.
        lastEnd = end;
        start = text.indexOf(kCueStart, end + 1);
        platform::yieldNow();
    }
    out += QStringView(text).mid(lastEnd);
    out.remove(STX).remove(SOH);
    if (removeCRs) {
        const QString three = QStringLiteral("\r\r\r");
        // Each pass turns every three CRs in a row into two, so a run of five becomes four, then
        // three, then two.
        while (out.contains(three)) {
            out.replace(three, QStringLiteral("\r\r"));
            platform::yieldNow();
        }
    }
    // With name dividers, only a CR is appended; otherwise a line of dashes follows between CRs.
    if (useNameDividers)
        return out + CR;
    return out + CR + QStringLiteral("-------------") + CR;
}

} // namespace script
