#pragma once
// The About box: the program's picture, name, the maker's notice with the
// current year, a date, the platform's trademark notice and the version in
// the title. A click anywhere closes it; the next About builds it afresh.

#include <QLabel>
#include <QWidget>

class Splashwin : public QWidget {
public:
    // The open About box, or a new one (hidden until shown).
    static Splashwin* instance();
    static bool exists();

    QLabel* ImageWell1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* Canvas1 = nullptr;
    QWidget* Rectangle1 = nullptr;
    QLabel* StaticText5 = nullptr;

    // The maker's notice for the given year.
    static QString notice(int year);
    static QString trademarkNotice();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    Splashwin();
    void StaticText2_Open();
    void Event_Open();
};
