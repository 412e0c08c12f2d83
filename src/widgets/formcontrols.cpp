#include "widgets/formcontrols.h"

#include <QPainter>
#include <QStyle>

BevelButton::BevelButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
}

Separator::Separator(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

PagePanel::PagePanel(int pages, QWidget* parent) : QStackedWidget(parent) {
    for (int i = 0; i < pages; ++i)
        addWidget(new QWidget(this));
    setCurrentIndex(0);
}

RectangleShape::RectangleShape(QWidget* parent) : QWidget(parent) {}

void RectangleShape::setFillColor(Color color) {
    m_fill = color;
    update();
}

void RectangleShape::setBorderColor(Color color) {
    m_border = color;
    update();
}

void RectangleShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(m_fill));
    p.setPen(QColor::fromRgb(m_border));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), m_up(new QPushButton(this)), m_down(new QPushButton(this)) {
    setFocusPolicy(Qt::NoFocus);
    for (QPushButton* b : {m_up, m_down}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    m_up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_up->setAutoRepeat(true);
    m_down->setAutoRepeat(true);
    connect(m_up, &QPushButton::clicked, this, &UpDownArrows::Up);
    connect(m_down, &QPushButton::clicked, this, &UpDownArrows::Down);
}

void UpDownArrows::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}
