/*
 * Keeps the program's settings in memory as two parallel lists of names and values, filled from
 * and saved to one file of alternating name and value lines. InitPrefFile empties the store, sets
 * the file path, then reads the file or creates an empty one. Get functions return the first
 * setting with that name, compared without regard to case, or else the given fallback. Set
 * functions replace that first value or append a new pair. WritePrefsFile rewrites the whole file,
 * and typed values are stored as text.
 */
#include "app/easyprefs.h"

#include "app/rawtext.h"
#include "app/savefile.h"
#include "platform/coop.h"
#include "platform/filekind.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace EasyPrefs {

// Empty until InitPrefFile sets it. With settings present, WritePrefsFile throws while it is
// empty.
FolderItem prefFile;
// The name and value at the same index form one setting. Index 0 of both lists is an unused entry,
// so a found index is never 0 and findFirst can use 0 for not found.
std::vector<QString> prefNames(1);
std::vector<QString> prefItems(1);

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first setting of that name, or 0 when there is none.
std::size_t findFirst(const QString& name) {
    for (std::size_t i = 1; i < prefNames.size(); ++i) {
        platform::yieldNow();
        if (sameName(prefNames[i], name))
            return i;
    }
    return 0;
}

// The number a text begins with, read as a decimal with optional sign,
// fraction and exponent after leading blanks; 0 when it begins with none.
// Fractions are cut toward zero and the result kept inside the int range.
int leadingNumber(const QString& text) {
    // Example: " -12.7e1x" skips the blank, takes the sign, "12", ".7" and "e1", and reads
    // "-12.7e1" as -127. "3.9" gives 3.
    qsizetype at = 0;
    const auto digitsFrom = [&](qsizetype from) {
        qsizetype end = from;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        return end;
    };
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    const qsizetype start = at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    qsizetype end = digitsFrom(at);
    bool anyDigits = end > at;
    if (end < text.size() && text[end] == '.') {
        const qsizetype fractionEnd = digitsFrom(end + 1);
        anyDigits = anyDigits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    // A lone sign or dot has no digits and gives 0.
    if (!anyDigits)
        return 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        qsizetype exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+'))
            ++exponent;
        const qsizetype exponentEnd = digitsFrom(exponent);
        // An e with no digits after it is left out, so "5e" reads as 5.
        if (exponentEnd > exponent)
            end = exponentEnd;
    }
    const double value = text.mid(start, end - start).toDouble();
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Clamping before the cast keeps a value such as 1e20 inside the int range. The cast then
    // drops the fraction, so -2.9 gives -2.
    return int(std::clamp(value, lowest, highest));
}

QString booleanText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// For example, 0xFF8000 gives "255,128,0".
QString colorText(Color color) {
    return QStringLiteral("%1,%2,%3").arg((color >> 16) & 0xFF).arg((color >> 8) & 0xFF).arg(color & 0xFF);
}

Color colorFromText(const QString& text) {
    const QStringList fields = text.split(',');
    const auto component = [&](int index) -> Color {
        if (index >= fields.size())
            return 0;
        // A missing field counts as 0 and each field is held to 0..255. So "300,-5" gives
        // 0xFF0000.
        return Color(std::clamp(leadingNumber(fields[index]), 0, 255));
    };
    return (component(0) << 16) | (component(1) << 8) | component(2);
}

// Splits the file's bytes into lines ended by "\n"; a last line without an
// end still counts.
std::vector<QByteArray> splitLines(const QByteArray& bytes) {
    // An empty file gives no lines. A final "\n" ends the last line without adding an empty one,
    // and "a\n\nb" gives "a", "" and "b".
    std::vector<QByteArray> lines;
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        lines.push_back(bytes.mid(at, end - at));
        at = end + 1;
    }
    return lines;
}

// A preferences file holds a few kilobytes; one past this is no such file.
constexpr qint64 kMaxPrefsBytes = qint64(1) << 20;

void loadFile(const QString& path) {
    // Passes the size limit to readRegularFile. Any failure it reports is thrown as ReadError with
    // its reason.
    const platform::FileRead read = platform::readRegularFile(path, kMaxPrefsBytes);
    if (!read.ok)
        throw ReadError("cannot read the preferences file " + path.toStdString() + ": " +
                        read.problem.toStdString());
    const std::vector<QByteArray> lines = splitLines(read.bytes);
    // Lines pair up as name then value, and an odd last line becomes a name with an empty value.
    // Repeated names are all kept, and lookups find the first.
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        prefNames.push_back(rawtext::decode(lines[i]));
        prefItems.push_back(i + 1 < lines.size() ? rawtext::decode(lines[i + 1]) : QString());
        platform::yieldNow();
    }
}

void createEmpty(const QString& path) {
    // Creates any missing folders first. A failure to create the file is not reported here.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.close();
}

[[noreturn]] void failWrite(const QString& reason) {
    throw WriteError("cannot write the preferences file " + prefFile.toStdString() + ": " +
                     reason.toStdString());
}

} // namespace

QString preferencesFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

void InitPrefFile(const QString& name) {
    InitPrefFile(name, preferencesFolder());
}

void InitPrefFile(const QString& name, const QString& folder) {
    // Clearing first means a missing folder or a failed read leaves the store empty and without a
    // file path.
    resetToLoadValues();
    if (folder.isEmpty())
        throw ReadError("there is no preferences folder");
    // The name is resolved against the folder, and a name that is already absolute stays as given.
    prefFile = QDir(folder).absoluteFilePath(name);
    if (QFileInfo::exists(prefFile))
        loadFile(prefFile);
    else
        createEmpty(prefFile);
}

QString GetPrefString(const QString& name, const QString& fallback) {
    const std::size_t index = findFirst(name);
    return index ? prefItems[index] : fallback;
}

int GetPrefNumber(const QString& name, int fallback) {
    // The fallback goes through the same reading, so it comes back unchanged. A stored "12abc"
    // gives 12, and a stored non-number gives 0 rather than the fallback.
    return leadingNumber(GetPrefString(name, QString::number(fallback)));
}

bool GetPrefBoolean(const QString& name, bool fallback) {
    // Only "true", in any case, counts as true. Stored "yes" or "1" gives false.
    return sameName(GetPrefString(name, booleanText(fallback)), QStringLiteral("true"));
}

Color GetPrefColor(const QString& name, Color fallback) {
    return colorFromText(GetPrefString(name, colorText(fallback)));
}

FolderItem GetPrefFolderItem(const QString& name, const FolderItem& fallback) {
    return GetPrefString(name, fallback);
}

void SetPrefString(const QString& name, const QString& value) {
    // Replaces only the first setting with that name. Later duplicates read from the file keep
    // their old values.
    if (const std::size_t index = findFirst(name)) {
        prefItems[index] = value;
        return;
    }
    prefNames.push_back(name);
    prefItems.push_back(value);
}

void SetPrefNumber(const QString& name, int value) {
    SetPrefString(name, QString::number(value));
}

void SetPrefBoolean(const QString& name, bool value) {
    SetPrefString(name, booleanText(value));
}

void SetPrefColor(const QString& name, Color value) {
    SetPrefString(name, colorText(value));
}

void SetPrefFolderItem(const QString& name, const FolderItem& folder) {
    // An empty folder removes every setting with that name instead of storing an empty path.
    if (folder.isEmpty())
        DeletePref(name);
    else
        SetPrefString(name, folder);
}

void DeletePref(const QString& name) {
    // Compacts both lists in place. It keeps index 0 and the order of the rest, and drops every
    // setting with that name, duplicates included.
    std::size_t kept = 1;
    for (std::size_t i = 1; i < prefNames.size(); ++i) {
        platform::yieldNow();
        if (sameName(prefNames[i], name))
            continue;
        if (kept != i) {
            prefNames[kept] = std::move(prefNames[i]);
            prefItems[kept] = std::move(prefItems[i]);
        }
        ++kept;
    }
    prefNames.resize(kept);
    prefItems.resize(kept);
}

void WritePrefsFile() {
    // An empty store still empties the file, but having nothing to write it
    // has nothing to report when that fails.
    const bool anySettings = prefNames.size() > 1;
    if (prefFile.isEmpty()) {
        if (anySettings)
            throw WriteError("there is no preferences file");
        return;
    }
    // QSaveFile writes to a temporary file and replaces the old one only when committed. An open
    // or write failure therefore leaves the previous file as it was.
    QSaveFile file(prefFile);
    if (!file.open(QIODevice::WriteOnly)) {
        if (anySettings)
            failWrite(file.errorString());
        return;
    }
    for (std::size_t i = 1; i < prefNames.size(); ++i) {
        file.write(rawtext::encode(prefNames[i]) + '\n');
        file.write(rawtext::encode(prefItems[i]) + '\n');
        platform::yieldNow();
    }
    // commitWhole returns an empty text on success and the reason otherwise.
    const QString failure = commitWhole(file);
    if (!failure.isEmpty()) {
        if (anySettings)
            failWrite(failure);
        return;
    }
    // The "pref" type code is set only after a successful commit.
    platform::setMacType(prefFile, QStringLiteral("pref"));
}

// Leaves both lists holding only the unused index-0 entry and clears the file path.
void resetToLoadValues() {
    prefFile.clear();
    prefNames.assign(1, QString());
    prefItems.assign(1, QString());
}

} // namespace EasyPrefs
