// The prompter window's converters: each reads the raw script from acktext
// and leaves the prompter text in the shared prompter-text slot.
#include "app/globals.h"
#include "prompter/promptwin.h"
#include "script/cuescript.h"
#include "script/scriptload.h"
#include "script/sectionsignscript.h"
#include "script/xmlerrordialog.h"
#include "script/xmlscript.h"

void PromptWin::replacetags() {
    script::SectionSignResult r = script::convertSectionSignScript(acktext);
    acktext = std::move(r.scriptPart);
    Globals::myinbuffer = std::move(r.prompterText);
}

void PromptWin::replacetags2() {
    Globals::myinbuffer = script::convertCueScript(acktext, Globals::removecrs, Globals::usenamedivider);
}

void PromptWin::replacetags3() {
    script::XmlScriptResult r = script::convertXmlScript(acktext, script::ConvertOptions::current().xml);
    Globals::myinbuffer = std::move(r.prompterText);
    if (r.error)
        script::showXmlErrorDialog(*r.error);
}
