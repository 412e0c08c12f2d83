#pragma once
// A fresh preferences window for each test: shared state at its load values
// with a known speed table, fonts and system type, the store the window
// writes to and scripted dialogs installed, and what OK applies put back
// when the test ends. Store is the test's own kind of preferences store.
#include "app/globals.h"
#include "platform/dialogs.h"
#include "prefs/prefsstore.h"
#include "prefs/prefswin.h"
#include "screens/initscreens.h"
#include "windowteardown.h"

#include <functional>
#include <gtest/gtest.h>

template <class Store> class PrefsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        zirtest::closeWindow<Prefswin>();
        Globals::resetToLoadValues();
        Globals::initscreens();
        Globals::systemtype = "Standard";
        Globals::mymoves = "0,1,1,1,1,2,3,4,5,6,7";
        Globals::mydelays = "0,10000,5000,2500,0,0,0,0,0,0,0";
        Globals::myfontsize = 36;
        Globals::mydivfontsize = 18;
        Globals::SysID = "1";
        PrefsStore::install(&store);
        platform::Dialogs::install(&dialogs);
        wiredApply = Prefswin::settingsApplied();
    }
    void TearDown() override {
        zirtest::closeWindow<Prefswin>();
        Prefswin::settingsApplied() = wiredApply;
        PrefsStore::install(nullptr);
        platform::Dialogs::install(nullptr);
        Globals::resetToLoadValues();
    }
    static void closeWindow() { zirtest::closeWindow<Prefswin>(); }

    Store store;
    platform::ScriptedDialogs dialogs;
    std::function<void()> wiredApply;
};
