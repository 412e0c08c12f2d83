// placeholder: stands in for the main prompter window until the real one is merged.
#include "prompter/promptwin.h"

#include "platform/clock.h"
#include "platform/systemlog.h"

namespace {
PromptWin* theWindow = nullptr;
}

PromptWin::PromptWin() : Canvas1(new QWidget(this)) {
    Canvas1->resize(640, 430);
}

PromptWin* PromptWin::instance() {
    if (!theWindow) {
        theWindow = new PromptWin();
        theWindow->show();
    }
    return theWindow;
}

bool PromptWin::exists() {
    return theWindow != nullptr;
}

void PromptWin::logit(const QString& text) {
    platform::systemLog(platform::Clock::instance().now().time().toString(QStringLiteral("HH:mm:ss")) +
                        QLatin1Char(' ') + text);
}
