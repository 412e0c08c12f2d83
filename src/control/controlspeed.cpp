#include "control/controlspeed.h"

#include "control/controlwin.h"
#include "widgets/label.h"

namespace controlspeed {

// Goes through instance(), which creates and opens the control window when it does not exist yet.
void show(const QString& text) {
    Controlwin::instance()->speeddis->setText(text);
}

} // namespace controlspeed
