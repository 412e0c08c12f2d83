#pragma once
#include <QString>
#include <QStringList>
#include <exception>

// What the program reports for an error that nothing caught: the message
// box text and one log line for each error kind the error belongs to.
struct UnhandledErrorReport {
    int errorNumber = 0;
    QString message;
    QString boxText;
    QStringList logLines;
};

UnhandledErrorReport describeUnhandledError(std::exception_ptr error);
