#pragma once
// The script name (and the speed step) of a prompter window, drawn once into
// a picture of its own, in either colour scheme, mirrored when asked.

#include <QImage>
#include <QWidget>

class mynamecanvas : public QWidget {
public:
    explicit mynamecanvas(QWidget* parent = nullptr);

    int mirror = 0; // 1 mirrored left to right
    int mode = 1;   // 0 black text on white, anything else white on black
    QImage namepict;

    using QWidget::update;
    void update(const QString& name, const QString& page);
    // Draws the last name and page again, as the mode, mirror and settings
    // now ask; nothing before the first update.
    void redraw();

private:
    QString m_name, m_page;
    bool m_drawn = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};
