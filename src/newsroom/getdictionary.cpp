// The display-name dictionary: lets the newsroom database rename the words
// the prompter shows its operator.
#include "app/globals.h"
#include "newsroom/database.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomqueries.h"
#include "platform/coop.h"

#include <exception>

namespace Globals {

void getdictionary() {
    if (!isdbconnected || !nrs)
        return;
    // A dictionary that cannot be read is no reason to stop: whatever was
    // stored before the failure stays, and every other word shows as itself.
    try {
        const std::shared_ptr<DatabaseCursor> set = newsroom::selectDictionary(*nrs);
        if (!set)
            return;
        zirdictionary = std::make_shared<Dictionary>();
        zirhelpdictionary = std::make_shared<Dictionary>();
        for (set->MoveFirst(); !set->IsEOF(); set->MoveNext()) {
            const QString key = set->Field(QStringLiteral("dkey")).StringValue();
            zirdictionary->setValue(key, getfromdb(set->Field(QStringLiteral("dtitle")).StringValue()));
            zirhelpdictionary->setValue(key, getfromdb(set->Field(QStringLiteral("dhelp")).StringValue()));
            platform::yieldNow();
        }
    } catch (const std::exception&) {
    }
}

} // namespace Globals
