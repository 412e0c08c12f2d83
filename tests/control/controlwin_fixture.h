#pragma once
// A fresh control window for each test, with the shared state back at its
// load values.
#include "app/globals.h"
#include "control/controlwin.h"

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

    static void closeWindow() {
        if (Controlwin::exists()) {
            Controlwin::instance()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Where a control sits in the window's content area.
    QRect contentRect(const QWidget* w) const {
        return QRect(w->mapTo(win->content(), QPoint(0, 0)), w->size());
    }

    Controlwin* win = nullptr;
};
