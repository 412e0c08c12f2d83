#pragma once
// A fresh control window for each test, with the shared state back at its
// load values.
#include "app/globals.h"
#include "control/controlwin.h"
#include "newsroom/relaylink.h"
#include "windowteardown.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

class ControlwinTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeWindow();
        Globals::resetToLoadValues();
        win = Controlwin::instance();
    }
    void TearDown() override { closeWindow(); }

    static void closeWindow() { zirtest::closeWindow<Controlwin>(); }

    // Puts the bytes into the relay link's receive buffer as if received and
    // runs passes of the parser until no whole line is left (a pass stops
    // after a few milliseconds to let the event loop in).
    void relayReceive(const QByteArray& bytes) {
        win->relaylink->buffer().append(bytes);
        do
            win->parserelay();
        while (Controlwin::exists() && win->relaylink->buffer().hasLine());
    }

    // Where a control sits in the window's content area.
    QRect contentRect(const QWidget* w) const {
        return QRect(w->mapTo(win->content(), QPoint(0, 0)), w->size());
    }

    Controlwin* win = nullptr;
};
