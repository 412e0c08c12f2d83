#pragma once
// The rundown grid's model apart from any widget: its column definitions and
// field map, the colours of state letters, item states, the automatic page
// labels, and how a rundown item's fields become cell texts. The control
// window applies these to its grid.
#include "app/basictypes.h"
#include "newsroom/rdcolumn.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class DatabaseCursor;

namespace newsroom {

// The grid has the defined columns and four more without a definition.
constexpr int kExtraColumns = 4;
constexpr int kPlayMarkerColumn = 2;
constexpr int kPageColumn = 3;
constexpr int kStateLetterColumns[] = {5, 6};

struct ColumnModel {
    // Element 0 is an empty definition; element i defines grid column i.
    std::vector<std::shared_ptr<RDColumn>> columns;
    // Field name to column; later columns win, so the empty name maps to 14.
    std::shared_ptr<CIDictionary<int>> fields;
    int ordercol = 0;
    int statecol = 0;
    int gridColumns = 0;
};
ColumnModel buildColumns();

// The eight shared cell styles.
enum class CellStyle { Green, Blue, Yellow, Red, Plain, Black, Grey, Break };
// The colour of a state letter in the S and V columns, any case.
CellStyle letterStyle(const QString& letter);

enum class ItemState { None, Skip, Break };
// "SKIP" and "BREAK" in any case; every other word is no state.
ItemState itemState(const QString& state);
// The word the State cell holds for a state.
QString stateWord(ItemState state);

// Automatic page labels, one row at a time from the top: a block letter that
// advances after each BREAK row, and odd numbers within the block; the row
// on air takes the number one above the label before it.
class PageLabeler {
public:
    // The label for the next row, or none for a BREAK row (its cell keeps its text).
    std::optional<QString> next(const QString& state, const QString& marker);

private:
    int m_letter = 1;
    int m_counter = 2;
};

// A field's typed value as a grid cell shows it: text as stored, integers
// of every width and signedness in decimal, dates as year-month-day; any
// other type is empty.
QString cellTextOf(const QVariant& value);

// The slug an item shows: its script's slug when it has a script with one,
// else its own; both un-escaped.
QString itemSlug(const DatabaseCursor& record);

// Whether a script-id cell names a script: its leading number is not 0.
bool namesScript(const QString& scriptIdCell);

// The roles text of a rundown: TAB-separated "label=name" entries; a later
// label replaces an equal one in any case.
std::shared_ptr<Dictionary> parseRoles(const QString& roles);

} // namespace newsroom
