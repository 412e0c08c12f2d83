/*
 * Splits relay lines into TAB fields and decides which command each line is, with small text
 * helpers for INSERT positions, ORDER items, UPDATE2 field numbers and the STATE line sent back.
 * classifyRelayLine matches the command word without regard to case, then checks the line's id
 * against the shown rundown or this system before it looks up the sub-command in a table. Unknown
 * words give None.
 */
#include "newsroom/relaycommand.h"

#include <cmath>
#include <limits>

RelayLineError::RelayLineError(int field)
    : std::runtime_error("relay line has no field " + std::to_string(field)), m_field(field) {}

RelayFields::RelayFields(const QString& line) : m_fields(line.split(QLatin1Char('\t'))) {}

const QString& RelayFields::at(int n) const {
    if (n < 0 || n >= size())
        throw RelayLineError(n);
    return m_fields[n];
}

bool relaySame(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

namespace {

struct Word {
    const char* text;
    RelayCommand command;
};

constexpr Word kRundownWords[] = {
    {"INSERT", RelayCommand::Insert},     {"UPDATE", RelayCommand::Update},
    {"UPDATE2", RelayCommand::Update2},   {"ORDER", RelayCommand::Order},
    {"AUTOPAGE", RelayCommand::Autopage}, {"DELETE", RelayCommand::Delete},
    {"STATE", RelayCommand::State},       {"ROLES", RelayCommand::Roles},
};

constexpr Word kSystemWords[] = {
    {"LoadRundown", RelayCommand::LoadRundown},
    {"GoItem", RelayCommand::GoItem},
    {"StartPrompter", RelayCommand::StartPrompter},
    {"PausePrompter", RelayCommand::PausePrompter},
    // Clip commands are meant for a clip player; the prompter has none.
    {"LoadClip", RelayCommand::None},
    {"PlayClip", RelayCommand::None},
    {"LoadPlayClip", RelayCommand::None},
};

// A linear scan where the first match wins; a word in no entry gives None.
template <size_t N> RelayCommand lookUp(const QString& word, const Word (&words)[N]) {
    for (const Word& w : words)
        if (relaySame(word, QLatin1String(w.text)))
            return w.command;
    return RelayCommand::None;
}

} // namespace

RelayCommand classifyRelayLine(const RelayFields& f, const RelayContext& context) {
    const QString& word = f.at(0);
    if (relaySame(word, QStringLiteral("SCRIPT"))) {
        // Script changes carry their kind in field 5; the prompter reads
        // scripts when it needs them, so they change nothing here.
        f.at(5);
        return RelayCommand::None;
    }
    if (relaySame(word, QStringLiteral("RUNDOWN"))) {
        // An id from another rundown ends the decision before field 2 is read.
        if (!relaySame(f.at(1), context.rundownId))
            return RelayCommand::None;
        return lookUp(f.at(2), kRundownWords);
    }
    if (relaySame(word, QStringLiteral("SYSTEM"))) {
        if (!context.systemControl)
            return RelayCommand::None;
        if (!relaySame(f.at(1), context.systemId))
            return RelayCommand::None;
        return lookUp(f.at(2), kSystemWords);
    }
    // WIRE, IM and any other word.
    return RelayCommand::None;
}

double relayLeadingNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    qsizetype digits = 0;
    // isDigit also accepts non-ASCII digits, and the code point check keeps only 0-9. For "
    // -12.5abc" the slice is "-12.5"; a lone "." or "-" has no digits and gives 0.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i, ++digits;
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128)
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    bool ok = false;
    const double value = QStringView(text).sliced(start, i - start).toDouble(&ok);
    // Only the scanned prefix is parsed; an unparsable or infinite result gives 0.
    return ok && std::isfinite(value) ? value : 0;
}

int relayInsertRow(const QString& position) {
    // For example, "3.9" truncates to 3 and gives row 4, while "0.5" truncates to 0 and means the
    // end. Values near INT_MAX are clamped so that adding 1 cannot overflow.
    const double number = std::trunc(relayLeadingNumber(position));
    if (number < 1)
        return 0;
    if (number >= std::numeric_limits<int>::max() - 1)
        return std::numeric_limits<int>::max();
    return int(number) + 1;
}

std::vector<std::pair<QString, QString>> relayOrderItems(const QString& items) {
    std::vector<std::pair<QString, QString>> result;
    for (const QString& item : items.split(QLatin1Char(','))) {
        const qsizetype dash = item.indexOf(QLatin1Char('-'));
        if (dash < 0)
            continue;
        const qsizetype second = item.indexOf(QLatin1Char('-'), dash + 1);
        // For example, "17-3-x" gives ("17", "3"); "17-3" has no second dash, so mid with length
        // -1 reads to the end.
        const qsizetype orderLength = second < 0 ? -1 : second - dash - 1;
        result.emplace_back(item.left(dash), item.mid(dash + 1, orderLength));
    }
    return result;
}

std::vector<int> relayUpdate2TextFields(int lastField) {
    std::vector<int> fields;
    // For example, lastField 10 gives 5, 7, 9; a lastField below 6 gives none.
    for (int j = 5; j <= lastField - 1; j += 2)
        fields.push_back(j);
    return fields;
}

QString relaySkipLine(const QString& rundownId, const QString& itemId, bool skipped) {
    // For example, rundown 7, item 42, skipped gives RUNDOWN, 7, STATE, 42, SKIP joined by tabs.
    return QStringList{QStringLiteral("RUNDOWN"), rundownId, QStringLiteral("STATE"), itemId,
                       skipped ? QStringLiteral("SKIP") : QStringLiteral(" ")}
        .join(QLatin1Char('\t'));
}
