// A bounded fuzz run of the prompting order's files: random and mutated
// prompt-list and rundown files fill the control window's order whatever
// they hold; nothing may crash or hang.
#include "app/globals.h"
#include "control/controlwin.h"
#include "control/listfile.h"
#include "control/openrundown.h"
#include "fuzzer.h"
#include "order/promptlist.h"
#include "widgets/listbox.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using zirtest::Fuzzer;

using Fuzz = zirtest::FuzzFiles;

// Prompt-list files and rundown files fill the prompting order whatever
// they hold.
TEST_F(Fuzz, ListFilesFillTheOrder) {
    Fuzzer fuzz(99);
    Controlwin* control = Controlwin::instance();
    for (int i = 0; i < 300; ++i) {
        const QByteArray bytes = fuzz.next();
        SCOPED_TRACE(bytes.toBase64().constData());
        dialogs.files.push_back(write("list.pmt", bytes));
        Globals::openlist();
        EXPECT_EQ(control->rundownlist->ListCount(), promptlist::splitLines(QString::fromUtf8(bytes)).size());
        const QString day = dir.filePath("day");
        QDir().mkpath(day);
        write("day/rundown.txt", bytes);
        Globals::openrundown(day);
    }
    delete control;
}

} // namespace
