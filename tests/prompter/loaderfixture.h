#pragma once
// The script tests' set-up with the main prompter window, whose members load
// scripts into its buffers.
#include "prompter/promptwin.h"
#include "scriptfixture.h"

class LoaderFixture : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        window = PromptWin::instance();
        window->acktext.clear();
    }

    PromptWin* window = nullptr;
};
