#pragma once
// What a relay line asks for. The relay server sends TAB-separated lines;
// field 0 is the command word, field 1 the rundown or system id, field 2 the
// sub-command. Everything here is plain text work, so it is tested without a
// window; the control window applies the result to the rundown grid.
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <utility>
#include <vector>

// A line asked for a field it does not have.
class RelayLineError : public std::runtime_error {
public:
    explicit RelayLineError(int field);
    int field() const { return m_field; }

private:
    int m_field;
};

// The fields of one line. A CR before the line's LF stays in the last field.
class RelayFields {
public:
    RelayFields() = default;
    explicit RelayFields(const QString& line);
    // Field n, counted from 0; a field the line lacks throws RelayLineError.
    const QString& at(int n) const;
    int size() const { return int(m_fields.size()); }
    // Number of the last field.
    int last() const { return size() - 1; }
    const QStringList& list() const { return m_fields; }

private:
    QStringList m_fields;
};

// Ids, command words and "YES" compare without regard to case.
bool relaySame(const QString& a, const QString& b);

enum class RelayCommand {
    None,
    Insert,
    Update,
    Update2,
    Order,
    Autopage,
    Delete,
    State,
    Roles,
    LoadRundown,
    GoItem,
    StartPrompter,
    PausePrompter,
};

// What the decision depends on besides the line.
struct RelayContext {
    QString rundownId;  // the rundown shown in the grid
    bool systemControl; // remote system control allowed
    QString systemId;   // this prompter's system id
};

// Which command the line is. It reads the fields in the order the decision
// needs them: a SYSTEM line is looked at no further than its word while
// system control is off, and no further than its id when that is another
// system's. A field the decision needs and the line lacks throws.
RelayCommand classifyRelayLine(const RelayFields& fields, const RelayContext& context);

// The number a text begins with (blanks before it allowed), 0 when it begins
// with none.
double relayLeadingNumber(const QString& text);

// Grid row an INSERT puts its item at, from its position field: 0 means the
// end of the grid; otherwise position + 1, so the position counts the rows
// above it. Positions that are 0, negative or no number all mean the end.
int relayInsertRow(const QString& position);

// The items of an ORDER line's field 3: "id-order" joined by ",". Items
// without a "-" are left out; the order is the text up to a second "-".
std::vector<std::pair<QString, QString>> relayOrderItems(const QString& items);

// The text fields an UPDATE2 line writes: 5, 7, 9 ... up to one before the
// last field; the name of each stands just before it.
std::vector<int> relayUpdate2TextFields(int lastField);

// The line that tells the relay server an item's skip state, without its LF.
QString relaySkipLine(const QString& rundownId, const QString& itemId, bool skipped);
