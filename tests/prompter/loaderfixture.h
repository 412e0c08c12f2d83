#pragma once
// The script tests' set-up with the main prompter window, whose members load
// scripts into its buffers.
#include "prompter/promptwin.h"
#include "scriptfixture.h"
#include "windowteardown.h"

class LoaderFixture : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        window = PromptWin::instance();
        window->acktext.clear();
    }

    // The cases resize the window's field and fill its buffers; a fresh
    // window for whatever test runs next in this program.
    void TearDown() override {
        window = nullptr;
        zirtest::destroyWindows();
        ScriptFixture::TearDown();
    }

    PromptWin* window = nullptr;
};
