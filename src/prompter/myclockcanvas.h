#pragma once
// The clock of a prompter window: the time text drawn once into a picture of
// its own, in either colour scheme, mirrored left to right when asked.

#include <QImage>
#include <QWidget>

class myclockcanvas : public QWidget {
public:
    explicit myclockcanvas(QWidget* parent = nullptr);

    int mode = 0;   // 0 white text on black, anything else black on white
    int mirror = 0; // 1 mirrored left to right
    QImage clockpict;

    using QWidget::update;
    void update(const QString& text);
    // Draws the last text again, as the mode and mirror now ask; nothing
    // before the first update.
    void redraw();

private:
    QString m_text;
    bool m_drawn = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};
