/*
 * Builds the grid's column model by reading parallel comma lists by position, maps letters and
 * state words to styles and states without regard to case, and turns database values into cell
 * text. PageLabeler carries its block letter and counter from one call to the next, so one labeler
 * must see the rows in order from the top, and labelling starts over only with a new object. Loops
 * call platform::yieldNow between items.
 */
#include "newsroom/rundownmodel.h"
#include "newsroom/relaytext.h"

#include "app/globals.h"
#include "newsroom/database.h"
#include "newsroom/databasecursor.h"
#include "newsroom/gridsortlogic.h"
#include "platform/coop.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace newsroom {

namespace {
// Entry k of each list belongs to grid column k+1. The width lists run past the 17 titles and the
// alignment list has one more than them; only the first 17 entries of each are read.
const QString kTitles =
    QStringLiteral(",,PG,Slug,S,V,Writer,Video,Audio,Graphics,Time,TRT,,Back,Order,State,ScriptID");
const QString kFields = QStringLiteral("RDItemid,,RDIBlock,RDISlug,,,RDIWriterID,RDIVideoSrc,RDIAudioSrc,"
                                       "RDIGxfSRC,RDITRT,,,,RDOrder,RDIState,RDIScriptID");
const QString kWidths = QStringLiteral("0,50,50,300,20,20,0,0,0,0,95,0,0,0,0,0,0,0,0,0,0,0,0");
const QString kMinWidths = QStringLiteral("0,50,50,50,20,20,10,10,10,10,10,10,3,10,0,0,0,0,0,0,0,0,0");
const QString kAlignments = QStringLiteral("0,-1,1,0,1,1,1,1,1,1,-1,-1,-1,-1,-1,0,0,0");
// A 27th block finds no letter here, and value() gives an empty string for it.
const QStringList kBlockLetters =
    QStringLiteral("A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,Y,Z").split(QLatin1Char(','));
const QString kOddDigits = QStringLiteral("1,3,5,7,9");

bool same(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}
} // namespace

ColumnModel buildColumns() {
    const QStringList titles = kTitles.split(QLatin1Char(','));
    const QStringList fields = kFields.split(QLatin1Char(','));
    const QStringList widths = kWidths.split(QLatin1Char(','));
    const QStringList minwidths = kMinWidths.split(QLatin1Char(','));
    const QStringList alignments = kAlignments.split(QLatin1Char(','));
    ColumnModel model;
    // The 17 titles plus kExtraColumns give 21 grid columns.
    model.gridColumns = int(titles.size()) + kExtraColumns;
    model.fields = std::make_shared<CIDictionary<int>>();
    model.columns.push_back(std::make_shared<RDColumn>());
    // Columns are numbered from 1 so that columns[i] and the field map agree with grid column i; a
    // missing width, minimum width or alignment reads as empty, and toInt makes that 0.
    for (int i = 1; i <= titles.size(); ++i) {
        auto column = std::make_shared<RDColumn>();
        column->ColName = titles[i - 1];
        column->ColDBName = fields.value(i - 1);
        column->ColAlign = alignments.value(i - 1).toInt();
        column->ColDefWidth = widths.value(i - 1);
        column->colminwidth = minwidths.value(i - 1).toInt();
        model.fields->setValue(column->ColDBName, i);
        model.columns.push_back(column);
        // With the tables above, RDOrder is field 15 and RDIState field 16, so ordercol is 15 and
        // statecol 16; tables without them leave 0.
        if (same(column->ColDBName, "RDOrder"))
            model.ordercol = i;
        if (same(column->ColDBName, "RDIState"))
            model.statecol = i;
        platform::yieldNow();
    }
    return model;
}

CellStyle letterStyle(const QString& letter) {
    const QString l = letter.toLower();
    if (l == QLatin1String("n"))
        return CellStyle::Red;
    if (l == QLatin1String("a") || l == QLatin1String("d"))
        return CellStyle::Green;
    if (l == QLatin1String("w"))
        return CellStyle::Yellow;
    if (l == QLatin1String("e"))
        return CellStyle::Blue;
    return CellStyle::Plain;
}

ItemState itemState(const QString& state) {
    if (same(state, "SKIP"))
        return ItemState::Skip;
    if (same(state, "BREAK"))
        return ItemState::Break;
    return ItemState::None;
}

// The inverse of itemState for Skip and Break; None gives an empty string, which itemState reads
// back as None.
QString stateWord(ItemState state) {
    switch (state) {
    case ItemState::Skip:
        return QStringLiteral("SKIP");
    case ItemState::Break:
        return QStringLiteral("BREAK");
    case ItemState::None:
        break;
    }
    return QString();
}

std::optional<QString> PageLabeler::next(const QString& state, const QString& marker) {
    // A BREAK row starts the next block: the letter advances and the counter resets, so the
    // block's first label is 1.
    if (same(state, "BREAK")) {
        ++m_letter;
        m_counter = 2;
        return std::nullopt;
    }
    const QString letter = kBlockLetters.value(m_letter - 1);
    // An empty marker, or one whose last character kOddDigits contains, takes the next odd number:
    // from counter 2 the labels run A1, A3, A5 as the counter goes to 4, 6, 8.
    if (marker.isEmpty() || kOddDigits.contains(marker.right(1))) {
        const QString label = letter + QString::number(m_counter - 1);
        m_counter += 2;
        return label;
    }
    // Any other marker takes one above the label before it and uses no number: after A3 the
    // counter is 6, so this row is A4 and the next row is A5; at a block's start it gives A0.
    return letter + QString::number(m_counter - 2);
}

QString cellTextOf(const QVariant& value) {
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray:
        // A binary column's bytes stay exact (an item id goes back to the
        // relay server and into statements as it stands in the database).
        return relayText(value.toByteArray());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QString::number(value.toInt());
    // Wider and unsigned integer columns (INT UNSIGNED, BIGINT) come as
    // these; their full value is shown, not cut to 32 bits.
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        // Only the date of a timestamp is shown; its time of day is dropped.
        return value.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    // Floating-point values and every other type not listed give an empty cell.
    default:
        return QString();
    }
}

QString itemSlug(const DatabaseCursor& record) {
    const QString own = Globals::getfromdb(record.Field(QStringLiteral("RDISlug")).StringValue());
    const DatabaseCursorField scriptId = record.Field(QStringLiteral("RDIScriptID"));
    // A null or non-positive script id means no script, so the script's slug is not read.
    if (scriptId.IsNull() || scriptId.IntegerValue() < 1)
        return own;
    const DatabaseCursorField scriptSlug = record.Field(QStringLiteral("SCRIPTSLUG"));
    // A script row that is missing or has no slug falls back to the item's own.
    if (scriptSlug.IsNull())
        return own;
    const QString slug = Globals::getfromdb(scriptSlug.StringValue());
    return slug.isEmpty() ? own : slug;
}

bool namesScript(const QString& scriptIdCell) {
    return GridSortLogic::numericKey(scriptIdCell) != 0;
}

std::shared_ptr<Dictionary> parseRoles(const QString& roles) {
    auto dictionary = std::make_shared<Dictionary>();
    for (const QString& entry : roles.split(QLatin1Char('\t'))) {
        // An entry without '=' maps its label to an empty name, text after a second '=' is
        // ignored, and an empty roles text yields one entry with an empty label.
        const QStringList parts = entry.split(QLatin1Char('='));
        dictionary->setValue(parts.value(0), parts.value(1));
        platform::yieldNow();
    }
    return dictionary;
}

} // namespace newsroom
